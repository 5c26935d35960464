# Writes the translator's parameter-file templates (resources/translator/<form>/<name>.tpl) into
# one C++ source as byte arrays, so that the core library carries them and an installed program
# cannot lose them. Run at build time: cmake -DSRC=<folder> -DOUT=<file.cpp> -P EmbedTemplates.cmake
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*.tpl)
list(SORT _files)
set(_arrays "")
set(_table "")
set(_n 0)
foreach(f ${_files})
  get_filename_component(_form ${f} DIRECTORY)
  get_filename_component(_name ${f} NAME_WE)
  file(READ ${SRC}/${f} _hex HEX)
  string(LENGTH "${_hex}" _len)
  math(EXPR _bytes "${_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _list "${_hex}")
  string(APPEND _arrays "const unsigned char kData${_n}[] = {${_list}0};\n")
  string(APPEND _table "    {\"${_form}\", \"${_name}\", reinterpret_cast<const char*>(kData${_n}), ${_bytes}},\n")
  math(EXPR _n "${_n} + 1")
endforeach()
file(WRITE ${OUT}.new "// Generated from resources/translator by translator/EmbedTemplates.cmake; do not edit.\n"
  "#include \"translator/TranslatorTemplates.h\"\n\nnamespace {\n${_arrays}}  // namespace\n\n"
  "namespace TranslatorTemplates {\nconst std::vector<Entry>& All() {\n    static const std::vector<Entry> all = {\n${_table}    };\n"
  "    return all;\n}\n}  // namespace TranslatorTemplates\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
