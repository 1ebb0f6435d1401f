#pragma once

// Whether this build runs under AddressSanitizer, which reserves more address space than any
// memory limit leaves and runs a tight loop many times slower.
inline constexpr bool AddressSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif
