// SPDX-License-Identifier: Apache-2.0
#include "app/gallery/simple_demo.h"

#include <algorithm>

#include "app/catalogue/global_values.h"
#include "app/gallery/cell_view.h"
#include "engine/scene/object.h"

namespace tessera {

// Feeds the picture grid with rows and keeps its place. At the start it counts the rows, hands the
// list its row template before becoming its data source, fills it and then scrolls to the picture
// opened last. Later changes of filter or columns set totalCells first and then call
// LoadLargeData, which rebuilds the rows from that number.
void SimpleDemo::start() {
  totalCells = GlobalValues::requiredDataBlocks(columns);
  started_ = true;
  if (!scroller) return;
  if (cellViewTemplate) scroller->row_template = cellViewTemplate;
  scroller->set_data_source(weak_as<engine::ListDataSource>(this));
  LoadLargeData();
  jumpToRequiredIndex();
}

void SimpleDemo::LoadLargeData() {
  _data.clear();
  for (int32_t r = 0; r < totalCells; ++r) _data.push_back({std::to_string(r)});
  if (scroller) scroller->reload(0);
}

void SimpleDemo::setColumns(int32_t n) {
  // At least one column, since row numbers are found by dividing by columns.
  n = std::max(1, n);
  if (n == columns) return;
  // Before the start there are no rows to remake; start counts them with the number kept here.
  if (!started_ || !scroller) {
    columns = n;
    return;
  }
  // The row at the top, and how far into it the list is scrolled.
  const float offset = scroller->scroll_offset();
  // With no top padding, an offset of 500 gives row 2, as 500 / 190 is 2.6. With two columns its
  // first picture is 4, which lands in row 1 once there are three columns. The maximum keeps a
  // list pulled above its top at row 0.
  const int32_t row = std::max(0, int32_t((offset - scroller->padding_top) / kRowHeight));
  const float into = offset - scroller->row_top(row);
  const int32_t first = row * columns;
  columns = n;
  totalCells = GlobalValues::requiredDataBlocks(columns);
  // The old row views hold the former number of cells, so they cannot be reused.
  scroller->discard_views();
  LoadLargeData();
  scroller->set_scroll_offset(scroller->row_top(first / columns) + into);
}

void SimpleDemo::jumpToRequiredIndex() {
  std::size_t pictures = 0;
  int32_t k = 0;
  if (GlobalValues::isCameraSelected) {
    k = GlobalValues::selectedCameraModelIndex;
    pictures = GlobalValues::cameraList.size();
  } else {
    const auto c = static_cast<std::size_t>(GlobalValues::currentCategory);
    if (c >= GlobalValues::listofList.size()) return;  // no lists yet: stay at the top
    k = GlobalValues::selectedModelsIndex[c];
    pictures = GlobalValues::listofList[c].size();
  }
  if (!scroller || k < 0 || pictures < static_cast<std::size_t>(kJumpThreshold)) return;
  // The index is a picture, the list wants a row: picture 7 in two columns is in row 3.
  scroller->jump_to(k / columns, kJumpSeconds, engine::Ease::Linear);
}

int SimpleDemo::GetNumberOfCells(engine::RecyclingList&) {
  return static_cast<int>(_data.size());
}

float SimpleDemo::GetCellViewSize(engine::RecyclingList&, int) {
  return kRowHeight;
}

engine::Object& SimpleDemo::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  engine::Object& view = list.dequeue_row();
  view.set_name(std::to_string(dataIndex));
  if (auto* cells = view.get<CellView>();
      cells && dataIndex >= 0 && static_cast<std::size_t>(dataIndex) < _data.size())
    cells->SetData(_data[static_cast<std::size_t>(dataIndex)]);
  return view;
}

}  // namespace tessera
