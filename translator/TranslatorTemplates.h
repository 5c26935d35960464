#pragma once
// The parameter-file templates of the translator's forms, built into the program from
// resources/translator/<form>/<name>.tpl (lines end with CR LF, blanks kept as shipped).
#include <string>
#include <string_view>
#include <vector>

namespace TranslatorTemplates {

struct Entry {
    const char* Form;
    const char* Name;
    const char* Data;
    std::size_t Size;
};

// Every built-in template, ordered by form and name.
const std::vector<Entry>& All();

// The text of one template; raises KvError when the program holds no such template.
std::string Text(std::string_view form, std::string_view name);

}  // namespace TranslatorTemplates
