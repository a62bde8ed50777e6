// Whether the build runs under AddressSanitizer: WEBVL_ASAN is 1 then, as
// gcc tells it (__SANITIZE_ADDRESS__) and as clang does
// (__has_feature(address_sanitizer)), else 0.
#ifndef WEBVL_RUNTIME_ADDRESS_SANITIZER_H
#define WEBVL_RUNTIME_ADDRESS_SANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
#define WEBVL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEBVL_ASAN 1
#endif
#endif
#ifndef WEBVL_ASAN
#define WEBVL_ASAN 0
#endif

#endif
