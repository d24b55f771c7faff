#pragma once

#include "data/BranchLookups.h"
#include "data/ImageTransfer.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/FieldDefParser.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace shipmentstest {

// Two imputations of the demo's delivered shipment.
inline const QString imagenesEnvioSemilla = QStringLiteral(
    "row\tENV_IMPUTACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1\tV_COD_AGE_IMPUT=000002"
    "\tV_COD_TIPO_IMPUT=ROT\tV_OBS=Caja abierta\n"
    "row\tENV_IMPUTACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=2\tV_COD_AGE_IMPUT=000001"
    "\tV_COD_TIPO_IMPUT=RET\tV_OBS=Entrega tardía\n");

// The demo server with those imputations, the shipments folder registered, an administrator
// (user type "3") of a branch with the "LE" right; pictures are stored through the real service.
struct ImagenesEnvioFixture {
    explicit ImagenesEnvioFixture(const QString& semilla = imagenesEnvioSemilla) : s(semilla)
    {
        SesionActiva.TipoUsuario = u"3"_s;
        DialogoRegistrado::limpia();
    }
    ~ImagenesEnvioFixture() { DialogoRegistrado::limpia(); }

    TfEnvios& abre() { return EnviosRegistrados::abre(u"0000001003"_s); }
    // Stores a small JPEG for the owner row (of "ENV_INCIDENCIAS" or "ENV_IMPUTACIONES").
    QString guardaImagen(const QString& guidDueno, const QString& nomTabla, const QString& nombre)
    {
        QImage imagen(16, 12, QImage::Format_RGB32);
        imagen.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagen.save(&buffer, "JPEG");
        ImageTransfer::Imagen i;
        i.guid = ImageTransfer::SinLlaves(guidDueno);
        i.nomFic = nombre;
        i.tipoFic = u"jpg"_s;
        i.nomTabla = nomTabla;
        i.bytes = bytes;
        const ImageTransfer::Resultado r = ImageTransfer().TransfImg(i);
        EXPECT_TRUE(r.grabada);
        return r.guidImg;
    }
    // A picture stored for the focused owner, mirrored into the form's list as the list keeps it.
    QString anadeImagen(dataset::MemTable& lista, const QString& campoDueno, const dataset::MemTable& dueno, const QString& nomTabla,
                        const QString& nombre)
    {
        const QString guidDueno = dueno.value(u"U_GUID"_s).toString();
        const QString guid = guardaImagen(guidDueno, nomTabla, nombre);
        lista.append();
        lista.setValue(u"U_GUID"_s, guid);
        lista.setValue(campoDueno, guidDueno);
        lista.setValue(u"V_NOM_FIC"_s, nombre);
        lista.setValue(u"V_TIPO_FIC"_s, u"jpg"_s);
        lista.post();
        return guid;
    }
    // The pictures the server holds for an owner.
    static int imagenesServidor(const QString& nomTabla, const QString& campoDueno, const QString& guidDueno)
    {
        dataset::MemTable t;
        t.setFields(dataset::FieldDefParser::parse(
            u"U_GUID g; %1 g; V_NOM_FIC t250; V_TIPO_FIC t3; V_OBS t250; D_FEC_HORA_ALTA dt; IM_IMAGEN bl"_s.arg(campoDueno)));
        t.setFetchEnabled(false);
        t.setLogChanges(false);
        TraeImagenes(t, nomTabla, campoDueno, u"where "_s + campoDueno + u" in ('"_s + ImageTransfer::SinLlaves(guidDueno) + u"')"_s);
        return t.recordCount();
    }
    // The owner's U_GUID of the row of that I_ID.
    static QString guidDe(dataset::MemTable& tabla, int id)
    {
        EXPECT_TRUE(tabla.locate(u"I_ID"_s, {core::Variant(id)}));
        return tabla.value(u"U_GUID"_s).toString();
    }
    QStringList metodos() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            out.append(e.method);
        return out;
    }

    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
    MessageBoxRecorder boxes{QMessageBox::Yes};
};

} // namespace shipmentstest
