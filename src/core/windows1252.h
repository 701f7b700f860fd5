#pragma once

// The texts of the data files are 8-bit Windows-1252 text. The Unicode character of one
// byte of such text; the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) give the control character of the same value, so every byte has one.
char32_t Windows1252ToUnicode(unsigned char byte);
