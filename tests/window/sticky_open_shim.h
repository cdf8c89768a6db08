#pragma once
// open() in the test programs that link the shim: the kernel's rule for opening an existing
// regular file with O_CREAT in a sticky folder, as fs.protected_regular=2 (Debian's default)
// makes it, kept whatever this machine's setting; and a step a test may run before each open.

/// Runs `hook(path, flags)` just before each later open() of this process (a child made by
/// fork keeps it), until it is set to null; an open made by the hook itself runs no hook.
extern "C" void SetBeforeOpenHook(void (*hook)(const char* path, int flags));
