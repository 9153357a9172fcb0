#pragma once
// A host that brings the panes up to date before any box opens, so the user sees what the
// command has done so far while the box waits for an answer.

#include <cstdlib>
#include <functional>
#include <string>

#include "pipeline/host.h"

namespace korvani::ui {

class RefreshingHost : public Host {
 public:
  RefreshingHost(Host& boxes, std::function<void()> refresh) : boxes_(boxes), refresh_(std::move(refresh)) {}

  void show_message(const std::string& text) override {
    refresh_();
    boxes_.show_message(text);
  }
  void show_warning(const std::string& text) override {
    refresh_();
    boxes_.show_warning(text);
  }
  bool ask_question(const std::string& text, const std::string& title) override {
    refresh_();
    return boxes_.ask_question(text, title);
  }
  [[noreturn]] void end_program() override {
    boxes_.end_program();
    std::abort();  // not reached: the compiler does not carry [[noreturn]] through a virtual call
  }
  void report_error(const std::string& message) override {
    refresh_();
    boxes_.report_error(message);
  }

 private:
  Host& boxes_;
  std::function<void()> refresh_;
};

}  // namespace korvani::ui
