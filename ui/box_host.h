#pragma once
// The host of a front end with boxes. What the error report's answer means is decided here,
// once: OK goes on, Cancel or closing the box ends the program.

#include <string>

#include "pipeline/host.h"

namespace korvani::ui {

class BoxHost : public Host {
 public:
  void report_error(const std::string& message) final {
    if (!error_box_says_ok(error_report_text(message))) end_program();
  }

 protected:
  // Shows the error report's text with OK and Cancel; true only for OK.
  virtual bool error_box_says_ok(const std::string& text) = 0;
};

}  // namespace korvani::ui
