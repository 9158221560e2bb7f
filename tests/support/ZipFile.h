#pragma once

// Writes small zip archives for the workbook tests: an .xlsx is a zip of XML parts, and the
// damaged and odd ones have to be made by hand.

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <zip.h>

// Writes the members, (name, bytes) pairs, to a new archive at path; what libzip refuses fails
// the test.
template <typename Members> void writeZip(const QString& path, const Members& members) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr) << "zip_open error " << error;
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0);
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1); // quick
    }
    EXPECT_EQ(zip_close(zip), 0);
}
