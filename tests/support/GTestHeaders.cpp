// Nothing of its own: the library of this file precompiles GoogleTest's headers with the flags
// that every GoogleTest program shares, and those programs reuse them (tests/CMakeLists.txt).
