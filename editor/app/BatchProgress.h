// The progress text of the batch commands in the last status panel.
#pragma once

#include <cstddef>
#include <string>

// " " + label + " " + percent + "%  (" + name + ")" for file number (from 1) of count,
// the percentage rounded to the nearest integer with halves upward.
std::string BatchProgressText(const std::string& label, size_t number, size_t count,
                              const std::string& name);
