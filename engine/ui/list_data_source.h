// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace engine {

class Object;
class RecyclingList;

// What a recycling list asks about the rows it shows.
class ListDataSource {
 public:
  virtual ~ListDataSource() = default;
  virtual int row_count(RecyclingList& list) = 0;
  // Height in reference units; negative or not-a-number heights count as 0.
  virtual float row_height(RecyclingList& list, int row) = 0;
  // A view filled for `row`: take one from list.dequeue_row() (a recycled view or a fresh one
  // from the list's template), fill it, and return it.
  virtual Object& row_view(RecyclingList& list, int row) = 0;
};

}  // namespace engine
