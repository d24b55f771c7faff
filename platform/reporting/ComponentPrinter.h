#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QPageLayout>

#include <memory>

class QPrinter;
class QWidget;

namespace reporting {

class PreparedReport;

// Prints one control as it is drawn (a chart, a grid): one page, the control's picture scaled
// into the page within its margins and centred, under a document name. It keeps its own printer,
// so the page setup and the document setup hold for the next print and preview. UI thread only.
class ComponentPrinter : public QObject {
    Q_OBJECT

public:
    explicit ComponentPrinter(QObject* parent = nullptr);
    ~ComponentPrinter() override;

    QPrinter& printer() const { return *m_printer; }
    QString documentName() const;
    void setDocumentName(const QString& name);
    QPageLayout pageLayout() const;
    void setPageLayout(const QPageLayout& layout);

    // The page of the control as it is drawn now.
    PreparedReport prepare(QWidget& control) const;
    // The page painted on a printer already set up (a file or a device); false when nothing was
    // painted.
    bool printTo(QWidget& control, QPrinter& printer) const;

    // The platform's dialogs over the printer, parented to owner: print (printing on accept),
    // preview (printing from it), page setup and document setup (the printer and its copies).
    bool print(QWidget& control, QWidget* owner);
    void preview(QWidget& control, QWidget* owner);
    bool pageSetup(QWidget* owner);
    bool documentSetup(QWidget* owner);

private:
    std::unique_ptr<QPrinter> m_printer;
    // The page and margins of the picture; the printer itself prints the whole page.
    QPageLayout m_layout;
};

} // namespace reporting
