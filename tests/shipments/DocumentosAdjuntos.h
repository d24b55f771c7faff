#pragma once

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/THiloTransfiereEnvDoc.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace shipmentstest {

// The SHA-256 of a file as sha256sum prints it; empty when it cannot be read.
inline QString sha256sum(const QString& path)
{
    QProcess p;
    p.start(u"sha256sum"_s, {path});
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QString::fromLatin1(p.readAllStandardOutput()).section(u' ', 0, 0) : QString();
}

// Counts the times the progress window is shown while it lives.
class VentanasProgreso : public QObject {
public:
    VentanasProgreso() { qApp->installEventFilter(this); }
    ~VentanasProgreso() override { qApp->removeEventFilter(this); }
    int abiertas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto->inherits("TfProcesando"))
            ++abiertas;
        return false;
    }
};

// Documents attached to the form's shipment as the documents' "Nuevo" leaves them, their local
// copies in today's folder of the working folder; the worker channels reach the test's server as
// the demo's user.
struct DocumentosAdjuntos {
    DocumentosAdjuntos(TfEnvios& form, const testsupport::VeldaServer& server) : m_form(form), m_server(server)
    {
        LocalizadorServidor(server);
        SesionActiva.ClaveUsuario = u"demo"_s;
        carpeta = CarpetaDocumentosLocal(DirectorioAplicacion(), QDate::currentDate());
        QDir().mkpath(carpeta);
        dataset::MemTable& doc = fcdmMantenimientos->tbEnvDoc;
        doc.setReadOnly(false);
        if (!doc.isActive())
            AbreTablaVacia(doc);
    }
    // Its GUID; the copy is sparse when no content is given.
    QString adjunta(const QString& nombre, qint64 size, const QByteArray& bytes = {}, int destino = 0)
    {
        dataset::MemTable& doc = fcdmMantenimientos->tbEnvDoc;
        doc.append();
        doc.setValue(u"V_NOM_FIC"_s, nombre);
        doc.setValue(u"I_ID_ENV_DES"_s, destino);
        const QString guid = doc.value(u"U_GUID_DOC"_s).toString().remove(u'{').remove(u'}');
        doc.post();
        const QString ruta = QDir(carpeta).filePath(guid);
        QFile copia(FicheroDocumentoLocal(ruta, nombre));
        EXPECT_TRUE(copia.open(QIODevice::WriteOnly));
        if (bytes.isEmpty())
            copia.resize(size);
        else
            copia.write(bytes);
        m_form.Documentos().AnadeDocumentoTemporal(ruta);
        return guid;
    }
    // The document's local copy.
    QString local(const QString& guid, const QString& nombre) const { return FicheroDocumentoLocal(QDir(carpeta).filePath(guid), nombre); }
    // Where the server stores the document's file.
    QString guardado(const QString& guid) const
    {
        return QDir(m_server.filesRoot()).filePath(u"ENVDOC/"_s + QDate::currentDate().toString(u"yyyy/MMdd/"_s) + guid.toUpper());
    }

    QString carpeta;

private:
    TfEnvios& m_form;
    const testsupport::VeldaServer& m_server;
};

} // namespace shipmentstest
