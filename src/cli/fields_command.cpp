/*
 * Prints the description of each entry of kFields in table order, then returns kExitOk.
 */
#include "cli/fields_command.h"

#include "fields/field_text.h"
#include "profile/profile_format.h"

#include <ostream>

int CFieldsCommand::Run() {
    for (const profile_format::Element* field : profile_format::kFields) {
        m_io.out << DescribeField(*field) << '\n';
    }
    return kExitOk;
}
