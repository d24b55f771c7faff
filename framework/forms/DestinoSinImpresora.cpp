/*
 * Sends a print to a PDF file when no printer is installed. The one static object below is what
 * the registration hands out, and it forwards to FicheroPdfSinImpresora, which tells the user,
 * proposes a name and asks for the file.
 */
#include "framework/forms/DestinoSinImpresora.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/widgets/FileDialog.h"

#include <QtCore/QDir>

using namespace Qt::Literals::StringLiterals;

const QString kSinImpresoraInstalada =
    u"No hay ninguna impresora instalada. El documento se guardará en el fichero PDF que indique."_s;

namespace {

class DestinoSinImpresora final : public reporting::NoPrinterDestination {
public:
    QString pdfFile(const QString& documentName, QWidget* parent) override { return FicheroPdfSinImpresora(documentName, parent); }
};

// The registration keeps this object's address, so it has to live as long as the program.
DestinoSinImpresora destino;

// A document's name as a file name: the characters no file name takes become "_".
QString nombreFichero(const QString& documento)
{
    QString nombre = documento.trimmed();
    for (QChar& c : nombre)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|')
            c = u'_';
    return nombre.isEmpty() ? u"Documento"_s : nombre;
}

} // namespace

QString FicheroPdfSinImpresora(const QString& documento, QWidget* padre)
{
    MuestraMensaje(rsgInformacion, kSinImpresoraInstalada, MB_ICONINFORMATION, MB_OK);
    const QString inicio = QDir(widgets::FileDialog::lastFolder()).filePath(nombreFichero(documento) + u".pdf"_s);
    QString fichero = widgets::FileDialog::save(padre, u"Guardar como PDF"_s, u"Documentos PDF (*.pdf)"_s, inicio);
    // A name typed without the extension gets it, "acta" becoming "acta.pdf". An empty answer
    // stays empty, so the caller can tell that no file was chosen.
    if (!fichero.isEmpty() && !fichero.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        fichero += u".pdf"_s;
    return fichero;
}

core::Registration RegistraDestinoSinImpresora()
{
    return core::registerOne<reporting::NoPrinterDestination*>(&destino);
}
