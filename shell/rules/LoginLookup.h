#pragma once

// The login lookup: L001 with its customer, staff, department, carrier and agency rows. The
// user's own staff row comes first, so that an agency user never takes a kind, department or
// customer scope from one of the agency's staff rows. One parameter, the user id.
extern const char* const kLoginLookupSql;
