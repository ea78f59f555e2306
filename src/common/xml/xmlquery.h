#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/xml/xmlobject.h"

namespace comprobe {

/// A test of one element. The empty predicate always holds, and one without '=' compares the
/// element's text exactly. Any other is a list of conditions, written like attributes, which must
/// all hold:
///
///     subject                    equals   contains  differs   exists
///     attribute a                @a='v'   @#a='v'   @!a='v'   @*a=''
///     value of a property k      $k='v'   $#k='v'   $!k='v'   $*k=''
///     text of a child c          c='v'    #c='v'    !c='v'    *c=''
///
/// A missing attribute counts as empty. Case is ignored, except by "#c" and "!c"; "!c" holds when
/// there is no such child or one does not contain v.
class XmlPredicate {
 public:
  /// `text` must outlive the predicate. It is parsed when the first element is tested, up to its
  /// first zero byte.
  explicit XmlPredicate(std::string_view text) : text_(text) {}

  bool HoldsFor(const XmlObject& element);

 private:
  std::string_view text_;
  std::optional<XmlObject> conditions_;
};

/// Steps separated by '/'. A step is ".", ".." or a child name, with or without a predicate in
/// square brackets: "structure[@type='0']/property".
class XmlQueryPath {
 public:
  /// `path` must outlive the object.
  explicit XmlQueryPath(std::string_view path);

  std::vector<const XmlObject*> From(const XmlObject& start);

 private:
  struct Step {
    std::string_view name;
    XmlPredicate predicate;
  };

  void AddStep(std::string_view text);

  std::vector<Step> steps_;
};

}  // namespace comprobe
