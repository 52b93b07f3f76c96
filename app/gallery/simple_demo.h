// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/list_data_source.h"
#include "engine/ui/recycling_list.h"

namespace tessera {

// One row of the picture grid: its row number in decimal.
struct Data {
  std::string someText;
};

// The picture grid's data source: one row per `columns` pictures of the current list (a
// category's or the camera pictures; two a row in a portrait window), each row 190 units high. When
// the screen starts it fills the grid and scrolls to the row of the picture opened last, if the
// list is long enough to need it.
class SimpleDemo : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr float kRowHeight = 190;
  // Lists shorter than this stay at the top.
  static constexpr int kJumpThreshold = 7;
  static constexpr float kJumpSeconds = 0.3f;

  std::vector<Data> _data;
  engine::RecyclingList* scroller = nullptr;  // set in the layout
  engine::Template cellViewTemplate;          // a row view: `columns` cells (see CellView)
  // Rows of the grid, fixed when the screen starts.
  int32_t totalCells = 0;
  int32_t columns = 2;

  // Rows of `n` cells from now on: the row views are made afresh, and the picture at the top
  // left stays in the top row.
  void setColumns(int32_t n);

  // Rebuilds the rows (totalCells of them) and reloads the grid at the top.
  void LoadLargeData();
  // The same; called after a camera picture was deleted, so the number of rows stays.
  void LoadLargeDataButton_OnClick() { LoadLargeData(); }
  // Scrolls to the row holding the picture opened last (lists of 7 pictures or more).
  void jumpToRequiredIndex();

  int GetNumberOfCells(engine::RecyclingList& list);
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex);
  engine::Object& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex);

  // What the grid asks, answered by the three above.
  int row_count(engine::RecyclingList& list) override { return GetNumberOfCells(list); }
  float row_height(engine::RecyclingList& list, int row) override {
    return GetCellViewSize(list, row);
  }
  engine::Object& row_view(engine::RecyclingList& list, int row) override {
    return GetCellView(list, row, row);
  }

 protected:
  void start() override;

 private:
  bool started_ = false;
};

}  // namespace tessera
