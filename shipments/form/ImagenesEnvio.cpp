#include "shipments/form/ImagenesEnvio.h"

#include "data/ImageTransfer.h"
#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "shipments/form/TfEnvios.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

using Tipo = ImagenesEnvio::Tipo;

// Deletes the list's current picture on the server, then from the list.
void imagenesEnvioBorraActual(MemTable& imagenes, const QString& nomTabla)
{
    const core::Variant alta = imagenes.value(u"D_FEC_HORA_ALTA"_s);
    ImageTransfer().BorraImg(ImageTransfer::SinLlaves(imagenes.value(u"U_GUID"_s).toString()), imagenes.value(u"V_TIPO_FIC"_s).toString(),
                             alta.isEmpty() ? core::DateTime() : alta.toDateTime(), nomTabla);
    imagenes.deleteRecord();
}

} // namespace

ImagenesEnvio::ImagenesEnvio(TfEnvios& form) : m_form(form) {}

QString ImagenesEnvio::Editor(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? u"TfEdImgEnviosInc"_s : u"TfEdImgEnviosImp"_s;
}

QString ImagenesEnvio::NomTabla(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? u"ENV_INCIDENCIAS"_s : u"ENV_IMPUTACIONES"_s;
}

MemTable& ImagenesEnvio::imagenes(Tipo tipo) const
{
    return tipo == Tipo::Incidencia ? m_form.ImagenesIncidencias() : m_form.ImagenesImputaciones();
}

MemTable& ImagenesEnvio::propietario(Tipo tipo) const
{
    return tipo == Tipo::Incidencia ? fcdmMantenimientos->tbEnvIncidencias : fcdmMantenimientos->tbEnvImputaciones;
}

void ImagenesEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    for (const auto& [tipo, sufijo] : {std::pair{Tipo::Incidencia, u"EnvIncImg"_s}, {Tipo::Imputacion, u"EnvImpImg"_s}}) {
        c.registra(m_form.Boton(u"tbtnNueva"_s + sufijo), [this, tipo = tipo] { Nueva(tipo); });
        c.registra(m_form.Boton(u"tbtnEditar"_s + sufijo), [this, tipo = tipo] { Edita(tipo, TModoDatos::moEdicion); });
        c.registra(m_form.Boton(u"tbtnCopiar"_s + sufijo), [this, tipo = tipo] { Edita(tipo, TModoDatos::moCopia); });
        c.registra(m_form.Boton(u"tbtnBorrar"_s + sufijo), [this, tipo = tipo] { Borra(tipo); });
        for (const QString& boton : {u"tbtnNueva"_s, u"tbtnEditar"_s, u"tbtnCopiar"_s})
            c.abreVentana(boton + sufijo, Editor(tipo));
    }
}

void ImagenesEnvio::abreEditor(Tipo tipo, TModoDatos modo)
{
    const MemTable& dueno = propietario(tipo);
    const QString guid = TablaConFila(dueno) ? dueno.value(u"U_GUID"_s).toString() : QString();
    AbreModalRegistrada(Editor(tipo), m_form, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::DataSource, &imagenes(tipo));
        ventana.asigna(props::Modo, modo);
        ventana.asigna(props::ValorGuidRel, guid);
        if (tipo == Tipo::Imputacion && modo != TModoDatos::moCopia)
            ventana.asigna(props::EnvioAnulado, m_form.EnvioAnulado());
    });
}

void ImagenesEnvio::Nueva(Tipo tipo)
{
    if (TablaConFila(propietario(tipo)))
        abreEditor(tipo, TModoDatos::moInsercion);
}

void ImagenesEnvio::Edita(Tipo tipo, TModoDatos modo)
{
    if (TablaConFila(imagenes(tipo)))
        abreEditor(tipo, modo);
}

void ImagenesEnvio::Borra(Tipo tipo)
{
    MemTable& lista = imagenes(tipo);
    if (!TablaConFila(lista) || MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    imagenesEnvioBorraActual(lista, NomTabla(tipo));
}

void ImagenesEnvio::BorraImagenesServidor(MemTable& imagenes, const QString& nomTabla)
{
    if (!imagenes.isActive())
        return;
    while (!imagenes.isEmpty()) {
        imagenes.first();
        imagenesEnvioBorraActual(imagenes, nomTabla);
    }
}
