// The number texts and helpers of the reference importers, as they were: a number parser
// that copies the text and calls the library, the library's fixed-notation formatter and
// the general format by way of the library's shortest and 15-digit forms.
#pragma once

#include "shared/XmlDocument.h"

#include <string>
#include <string_view>

namespace refconv {

bool ParseNumber(std::string_view text, double& value);
void AppendGeneral(std::string& out, double value, char decimalSeparator);
std::string_view Columns(std::string_view line, size_t from, size_t to);
std::string FormatCoordinate(double value);
mxml::TXMLNode* StartDocument(mxml::TXML& doc);

} // namespace refconv
