#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::http {

struct FormField {
    std::string name;
    std::string value;
};

struct FormFile {
    std::string field;        // form field name, e.g. "image"
    std::string fileName;     // file name the server sees
    std::string contentType;  // e.g. "image/jpg"
    std::vector<std::uint8_t> data;
};

// A multipart/form-data body: text fields first, then files, in the order given.
struct MultipartForm {
    std::vector<FormField> fields;
    std::vector<FormFile> files;
};

}  // namespace platform::http
