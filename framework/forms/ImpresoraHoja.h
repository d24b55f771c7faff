#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QPageLayout>

#include <memory>

class QPrinter;
class QWidget;

namespace reporting {
class PreparedReport;
}
namespace widgets {
class ExportSheet;
}

// Prints the cells of a sheet as a grid or pivot grid shows them (ExportSheet): the document's
// title, the captions repeated on every page, the rows in the columns' proportions scaled to the
// page's width, and "Página n de m" at the foot. It keeps its own printer, so the page setup and
// the document setup hold for the next print and preview (A4 portrait, margins 12.7 mm, until
// set up). UI thread only.
class ImpresoraHoja : public QObject {
    Q_OBJECT

public:
    explicit ImpresoraHoja(QObject* parent = nullptr);
    ~ImpresoraHoja() override;

    QString documentName() const { return m_documento; }
    void setDocumentName(const QString& nombre) { m_documento = nombre; }
    QPageLayout pageLayout() const { return m_layout; }
    void setPageLayout(const QPageLayout& layout) { m_layout = layout; }

    // The pages of the sheet; one page with the captions alone when it has no rows.
    reporting::PreparedReport prepara(const widgets::ExportSheet& hoja) const;
    // Painted on a printer already set up; false when nothing was painted.
    bool imprimeEn(const widgets::ExportSheet& hoja, QPrinter& printer) const;

    // The platform's dialogs, parented to owner: print (printing on accept), preview, page setup and
    // document setup.
    bool imprime(const widgets::ExportSheet& hoja, QWidget* owner);
    void vistaPrevia(const widgets::ExportSheet& hoja, QWidget* owner);
    bool configuraPagina(QWidget* owner);
    bool configuraDocumento(QWidget* owner);

private:
    std::unique_ptr<QPrinter> m_printer;
    QPageLayout m_layout;
    QString m_documento;
};
