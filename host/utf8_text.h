#pragma once
// UTF-8 <-> wide text for the command line (paths and texts arrive as UTF-8 bytes).
#include <string>

// Decodes UTF-8 bytes; false (and output unspecified) when they are not valid UTF-8.
bool DecodeUtf8(const std::string& bytes, std::wstring& text);

// Encodes wide text as UTF-8; characters that are not Unicode scalar values become U+FFFD.
std::string EncodeUtf8(const std::wstring& text);
