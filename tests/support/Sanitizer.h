#pragma once

// VELDA_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer (scripts/test.sh --sanitize), whose
// code runs several times slower: tests of a time bound allow for it.
#if defined(__SANITIZE_ADDRESS__)
#define VELDA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDA_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VELDA_ADDRESS_SANITIZER
#define VELDA_ADDRESS_SANITIZER 0
#endif
