#pragma once
// The frame-block configuration file: an XML document whose root element (of any name) lists
// the frame blocks as child elements <TitleBlock Name="..."/>.
#include <cstddef>
#include <string>
#include <vector>

// The largest configuration file read.
constexpr std::size_t kFrameBlockConfigMaxBytes = 16u * 1024u * 1024u;

// The "Name" values of the root's "TitleBlock" children, in file order, duplicates included.
// Elements without a name, with an empty name or with a name that is not valid UTF-8 add
// nothing; "TitleBlock" elements deeper down are ignored. Empty when the path is empty or the
// file is not a regular file of at most kFrameBlockConfigMaxBytes bytes (a pipe or device is
// refused without waiting), cannot be read, or is not a well-formed XML document.
std::vector<std::wstring> readCADBlockConfig(const std::wstring& configPath);
