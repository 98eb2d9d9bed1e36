#pragma once
// KV_SANITIZED_ALLOCATOR is defined under AddressSanitizer, where malloc and
// free are the sanitizer's own: freed memory is held in quarantine and the
// C library's settings do not apply, so tests of what the allocator keeps or
// gives back are left out.
#if defined(__SANITIZE_ADDRESS__)
#define KV_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_SANITIZED_ALLOCATOR 1
#endif
#endif
