#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace comprobe {

/// The kinds of device that the LED prompt offers. The user's answer is the index of a row.
class DeviceTypeTable {
 public:
  struct Row {
    std::string displayName;  ///< In the language of the moment that the table was made.
    std::string bitmap;
    std::string hotkey;
  };

  DeviceTypeTable() { Fill(); }

  const std::vector<Row>& rows() const { return rows_; }

  /// Null when there is no such row.
  const Row* Find(size_t index) const { return index < rows_.size() ? &rows_[index] : nullptr; }

 private:
  void Fill();

  std::vector<Row> rows_;
};

}  // namespace comprobe
