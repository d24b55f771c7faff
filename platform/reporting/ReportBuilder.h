#pragma once

#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportExpression.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

namespace reporting {

class ReportTemplate;

// Lays a template out into pages: bands in their order on each page, data bands over their data
// sets with group headers and footers, aggregates, page and column breaks. One builder a prepare.
class ReportBuilder {
public:
    ReportBuilder(ReportTemplate& report, const QList<Report::DataSet>& dataSets,
                  const QHash<QString, ReportFunction>& functions, const QHash<QString, core::Variant>& variables,
                  const QHash<QString, int>& blankPositions);
    ~ReportBuilder();

    // totalPages is what <TotalPages#> shows (0 on a first pass).
    PreparedReport build(int totalPages);
    // Whether an expression shows <TotalPages#>, so that a second pass is needed.
    bool usesTotalPages() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace reporting
