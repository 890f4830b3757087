#pragma once

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif
#else
inline constexpr bool kUnderSanitizer = false;
#endif

/// How many rounds a stress or random-kill test runs. The plain build runs
/// `full`; a sanitizer build runs the same code ten to thirty times slower,
/// so it runs `sanitized`, enough for the sanitizer to see every path of a
/// round while the plain build covers the count.
constexpr int stressRounds(int full, int sanitized) { return kUnderSanitizer ? sanitized : full; }

}  // namespace testing_support
