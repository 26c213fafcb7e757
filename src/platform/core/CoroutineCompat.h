#pragma once
// g++ has <coroutine>; the web toolchain's libc++ only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace mt::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace mt::coro
#else
#include <experimental/coroutine>
namespace mt::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace mt::coro
#endif
