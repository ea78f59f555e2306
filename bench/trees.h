#pragma once

#include <cstdint>
#include <string>

#include "common/xml/xmlobject.h"

// The trees and texts that the benchmarks parse, write and query.

namespace bench {

using comprobe::XmlObject;

/// A root with `siblings` elements of two attributes, each holding one property.
inline XmlObject siblingTree(int64_t siblings) {
  XmlObject child("<structure name='port' caption='COM1'/>");
  child.AddProperty("base", "Base", "3F8");
  XmlObject root = XmlObject::Named("root");
  for (int64_t i = 0; i < siblings; ++i) root.AddChild(child);
  return root;
}

/// A root over `chains` chains, each `levels` - 1 elements deep, so that the tree has `levels`
/// levels. Every element but the root has one attribute.
inline XmlObject chainTree(int levels, int chains = 1) {
  XmlObject root = XmlObject::Named("root");
  for (int i = 0; i < chains; ++i) {
    XmlObject* parent = &root;
    for (int level = 1; level < levels; ++level) {
      parent = &parent->AddChild(XmlObject::Named("level"));
      parent->SetAttribute("depth", std::to_string(level));
    }
  }
  return root;
}

/// The text of `chainTree`, on one line.
inline std::string chainsText(int levels, int chains = 1) {
  std::string chain;
  for (int level = 1; level < levels; ++level)
    chain += "<level depth='" + std::to_string(level) + "'>";
  for (int level = 1; level < levels; ++level) chain += "</level>";
  std::string text = "<root>";
  for (int i = 0; i < chains; ++i) text += chain;
  return text + "</root>";
}

}  // namespace bench
