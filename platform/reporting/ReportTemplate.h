#pragma once

#include "platform/reporting/TemplateNode.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace reporting {

// A report template: the XML of a ".fr3" file as a tree of elements. Every element and
// attribute read is kept, also those the engine does not use, so that a template written back
// reads as it was.
class ReportTemplate {
public:
    // An empty report (a TfrxReport element without pages).
    ReportTemplate();
    ReportTemplate(ReportTemplate&&) noexcept;
    ReportTemplate& operator=(ReportTemplate&&) noexcept;
    ~ReportTemplate();

    // TemplateError naming the element and line for bad XML, a value that does not fit its
    // attribute, a misplaced band or view, a repeated name, an expression that does not parse, a
    // rich text that does not read or a subreport that names no page of the report or loops.
    static ReportTemplate fromXml(const QByteArray& xml);
    QByteArray toXml() const;
    // Checks a tree built or changed in code as fromXml checks what it reads.
    void validate() const;

    TemplateNode& root() { return *m_root; }
    const TemplateNode& root() const { return *m_root; }
    // The object of that name (compared without letter case); none when missing.
    TemplateNode* findObject(const QString& name) { return m_root->findByName(name); }
    QList<TemplateNode*> objects(ObjectKind kind);
    bool equals(const ReportTemplate& other) const { return m_root->equals(*other.m_root); }

    // A memo's text, from whichever attribute holds it (Text, Memo.UTF8W, Memo.UTF8).
    static QString memoText(const TemplateNode& memo);
    // Written to the attribute the text was read from (Text when none).
    static void setMemoText(TemplateNode& memo, const QString& text);
    // A rich view's RTF, from its PropData; empty when it has none. TemplateError when damaged.
    static QByteArray richText(const TemplateNode& rich);
    // Written into its PropData, as the designer writes it.
    static void setRichText(TemplateNode& rich, const QByteArray& rtf);
    // A page's paper by the platform's paper codes (9 A4, 8 A3, 11 A5, 1 Letter, 5 Legal):
    // PaperSize and the width and height in millimetres by the page's orientation.
    static void setPaperSize(TemplateNode& page, int code);
    // The column positions of a page in millimetres (ColumnPositions.Text, one a line).
    static QList<double> columnPositions(const TemplateNode& page);
    static void setColumnPositions(TemplateNode& page, const QList<double>& positions);

private:
    std::unique_ptr<TemplateNode> m_root;
};

} // namespace reporting
