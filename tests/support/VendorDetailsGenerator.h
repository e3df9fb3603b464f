#pragma once
#include "CDBConnection.h"

namespace tavrin::test {

// Adds what the vendor reports print, from its own random stream: delivery, cancellation
// policy, notes and instalments with due dates and paid flags on contracted quotes (delivery
// details on some other quotes), faxes, a hidden business, a business without a category and
// one with three, and contacts with mobile, pager and fax numbers.
void addVendorDetails(CDBConnection& db, quint32 seed);

} // namespace tavrin::test
