#pragma once
#include "FramedReport.h"
#include "SubreportDocument.h"

namespace tavrin::reports {

// One household's members, each phone number and e-mail address on its own line under the name.
class srptContact : public SubreportDocument {
public:
    srptContact();

protected:
    SqlStatement query() const override;

private:
    long GroupID = 0;
    bool firstOfName_ = false;
};

// "Family And Friends": every household through its primary person in two columns under grey
// initial bands, with guide words (first and last family name of the page) in the page header.
class rptFamilyAndFriends : public FramedReport {
public:
    rptFamilyAndFriends();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    Label* lblFrom_;
    Label* lblTo_;
    SubReport* subReport_;
    std::shared_ptr<srptContact> contacts_;
};

} // namespace tavrin::reports
