#pragma once

// A test hook of the host's narrow text: with it on, the store hands the page
// ASCII only ("?" for every other character), as an ANSI code page holds only
// part of Unicode, so that the keeping of originals shows on Linux too.
namespace vel::host::testhooks {

void narrowTextAsAscii(bool on);

} // namespace vel::host::testhooks
