#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <variant>

#include "hardware/health/eventlog/typelibrary.h"
#include "hardware/health/model/metadataimpl.h"

// The rows in which the layout of the firmware's bytes is written down as constant tables:
//
//   constexpr StructLayout kFanBasic = {"FanBasic", {
//       {"Speed", &Types::fanSpeedType, 6},
//       {"Fan Speed", &Types::byteType, 8},
//   }};

namespace comprobe {

using Types = QuillTypeLibrary;

template <typename... Kinds>
using LibraryMember = std::variant<const Kinds * Types::*...>;

/// Names a type by the member of the type library that holds it.
using TypeMember =
    LibraryMember<IntegerMetaData, EnumMetaData, StringMetaData, TimeStampMetaData, StructMetaData>;

/// The type decides the field's form: an integer is as wide as its range needs, an enumeration
/// takes one byte.
struct PropertyLayout {
  const char* name;
  TypeMember type;
  uint32_t offset;
};

struct StructLayout {
  const char* name;
  std::initializer_list<PropertyLayout> properties;
};

/// What these make refers to types of `types`, and must not be used once that library is gone.
std::unique_ptr<PropertyMetaDataImpl> buildProperty(const PropertyLayout& layout,
                                                    const QuillTypeLibrary& types);
std::unique_ptr<StructMetaDataImpl> buildStruct(const StructLayout& layout,
                                                const QuillTypeLibrary& types);

}  // namespace comprobe
