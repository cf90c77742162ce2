#pragma once
// A modal responder is handed whatever window the program showed. Acting on it as the class the test
// expects, without looking, once acted on a different dialog's memory; this looks first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "platform/window.h"

namespace kv::testing {

// The window as a T. Another class fails the test and stops the responder.
template <class T>
T& windowAs(Window& w) {
  if (auto* t = dynamic_cast<T*>(&w)) return *t;
  ADD_FAILURE() << "a responder expected a " << typeid(T).name() << " window, and the program showed " << w.className();
  throw std::logic_error("unexpected modal window " + w.className());
}

}  // namespace kv::testing
