# Writes a C++ source whose function returns the bytes of a text file, so a data file of the
# repository is compiled into a library. Bytes rather than a raw string literal: no delimiter
# can clash with the text, and no compiler's limit on a literal's length applies.
# Run with cmake -P; INPUT is the file, OUTPUT the source to write, FUNCTION the qualified name
# of a function "std::string_view FUNCTION()" that a header declares, HEADER that header.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Sixteen bytes a line: a compiler's message about the source stays short.
string(REPEAT "'[^']+'," 16 line_of_bytes)
string(REGEX REPLACE "(${line_of_bytes})" "\\1\n    " bytes "${bytes}")
string(REGEX REPLACE "::[A-Za-z0-9_]+$" "" namespace "${FUNCTION}")
string(REGEX REPLACE "^.*::" "" name "${FUNCTION}")
file(WRITE ${OUTPUT}.tmp
    "// Generated from ${INPUT} by EmbedText.cmake; do not edit.\n"
    "#include \"${HEADER}\"\n\n"
    "namespace ${namespace} {\n\n"
    "namespace {\n\n"
    "constexpr char Bytes[${size} + 1] = {\n    ${bytes}'\\0'};\n\n"
    "} // namespace\n\n"
    "std::string_view ${name}() {\n"
    "    return {Bytes, ${size}};\n"
    "}\n\n"
    "} // namespace ${namespace}\n")
# Only a changed text touches the source, so an unchanged one rebuilds nothing.
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
