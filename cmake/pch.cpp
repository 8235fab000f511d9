// The shared precompiled header is made by a target of its own, which needs one source to compile.
