/*
 * Builds the batch progress text, rounding the percentage half up: file 1 of 8 gives 13%.
 */
#include "BatchProgress.h"

std::string BatchProgressText(const std::string& label, size_t number, size_t count,
                              const std::string& name) {
    const size_t percent = count == 0 ? 0 : (number * 200 + count) / (2 * count);
    return " " + label + " " + std::to_string(percent) + "%  (" + name + ")";
}
