#pragma once

// Interfaces whose type identity must be shared with the host (dynamic_cast
// matches classes of host and module by name) keep default visibility.
#if defined(_WIN32)
#define VEL_DIALOG_SHARED_TYPE
#else
#define VEL_DIALOG_SHARED_TYPE __attribute__((visibility("default")))
#endif
