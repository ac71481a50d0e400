#pragma once

#include <new>

/// Raised by `new`, and so by strings and lists, when memory runs out. The operators are replaced
/// only within the module that links this layer; a host's own allocation is not touched.
class CMemoryException : public std::bad_alloc {};
