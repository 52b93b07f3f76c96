read_dump(zoom_in.json d)
string(JSON size GET "${d}" camera size)
expect_near("view size zoomed in" "${size}" 3 0.01)
