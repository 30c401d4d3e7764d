// Holds the test programs' precompiled header (see test_programs.cmake); it has no code.
