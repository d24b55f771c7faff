/*
 * Keeps an in-memory list of the pictures linked to the shown shipment's incidents or imputations,
 * and runs the commands that add, edit, copy and delete them. The Tipo given at construction
 * selects the owners' table, the link field, the server table and the editor window, so the same
 * code serves both kinds. Carga fetches the pictures of all the owner rows together, and Filtra
 * then narrows the list to the focused owner without another fetch. The editor and the deletions
 * work on that same list, so they act on its current row under the filter in force.
 */
#include "shipments/form/ImagenesEnvio.h"

#include "data/BranchLookups.h"
#include "data/ImageTransfer.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Deletes the list's current picture on the server, then from the list.
void imagenesEnvioBorraActual(MemTable& imagenes, const QString& nomTabla)
{
    // An empty date goes to the server call as a default-constructed DateTime instead of being
    // converted.
    const core::Variant alta = imagenes.value(u"D_FEC_HORA_ALTA"_s);
    ImageTransfer().BorraImg(ImageTransfer::SinLlaves(imagenes.value(u"U_GUID"_s).toString()), imagenes.value(u"V_TIPO_FIC"_s).toString(),
                             alta.isEmpty() ? core::DateTime() : alta.toDateTime(), nomTabla);
    imagenes.deleteRecord();
}

// "where KEY in ('…','…')" over the U_GUID of the rows, braces removed; "null" without any.
QString imagenesEnvioCondicion(const MemTable& tabla, const QString& clave)
{
    // Two rows with {A1} and {B2} and the key U_GUID_ENV_INC give "where U_GUID_ENV_INC in
    // ('A1','B2')". An inactive table, a missing U_GUID field or rows with empty values leave the
    // list empty, and "in (null)" is still valid SQL that selects nothing.
    QStringList guids;
    if (tabla.isActive()) {
        const int campo = tabla.fieldIndex(u"U_GUID"_s);
        for (int i = 0; campo >= 0 && i < tabla.recordCount(); ++i) {
            QString g = tabla.valueAt(i, campo).toString();
            g.remove(u'{').remove(u'}');
            if (!g.isEmpty())
                guids.append(u'\'' + g.replace(u'\'', u"''"_s) + u'\'');
        }
    }
    return u"where "_s + clave + u" in ("_s + (guids.isEmpty() ? u"null"_s : guids.join(u',')) + u')';
}

} // namespace

ImagenesEnvio::ImagenesEnvio(TfFormBase& ventana, EnvioMostrado& envio, Tipo tipo) : m_ventana(ventana), m_envio(envio), m_tipo(tipo)
{
    // The second guid column is the link to the owner: %1 takes the field name of this Tipo, the
    // same one that Carga and Filtro use.
    m_lista.setObjectName(tipo == Tipo::Incidencia ? u"tbEnvIncImagenes"_s : u"tbEnvImpImagenes"_s);
    m_lista.setFields(dataset::FieldDefParser::parse(
        u"U_GUID g; %1 g; V_NOM_FIC t250 label \"Fichero\"; V_TIPO_FIC t3 label \"Tipo\"; V_OBS t250 label \"Observaciones\"; "
        "D_FEC_HORA_ALTA dt label \"Fecha alta\"; IM_IMAGEN bl"_s.arg(CampoGuid(tipo))));
    m_lista.setFetchEnabled(false);
    // Changes to the rows are not logged: a deletion reaches the server through ImageTransfer, not
    // through a change log of this list.
    m_lista.setLogChanges(false);
}

QString ImagenesEnvio::Editor(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? u"TfEdImgEnviosInc"_s : u"TfEdImgEnviosImp"_s;
}

QString ImagenesEnvio::NomTabla(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? u"ENV_INCIDENCIAS"_s : u"ENV_IMPUTACIONES"_s;
}

QString ImagenesEnvio::CampoGuid(Tipo tipo)
{
    return tipo == Tipo::Incidencia ? u"U_GUID_ENV_INC"_s : u"U_GUID_ENV_IMP"_s;
}

MemTable& ImagenesEnvio::propietario() const
{
    TfcdmMantenimientos& m = m_envio.Mantenimientos();
    return m_tipo == Tipo::Incidencia ? m.tbEnvIncidencias : m.tbEnvImputaciones;
}

void ImagenesEnvio::RegistraComandos(ComandosFormulario& c, const QHash<QString, QAction*>& botones)
{
    // The suffix completes the button names, for example "tbtnNueva" + "EnvIncImg". Deleting is
    // left out of the abreVentana loop because it opens no editor.
    const QString sufijo = m_tipo == Tipo::Incidencia ? u"EnvIncImg"_s : u"EnvImpImg"_s;
    c.registra(botones.value(u"tbtnNueva"_s + sufijo), [this] { Nueva(); });
    c.registra(botones.value(u"tbtnEditar"_s + sufijo), [this] { Edita(TModoDatos::moEdicion); });
    c.registra(botones.value(u"tbtnCopiar"_s + sufijo), [this] { Edita(TModoDatos::moCopia); });
    c.registra(botones.value(u"tbtnBorrar"_s + sufijo), [this] { Borra(); });
    for (const QString& boton : {u"tbtnNueva"_s, u"tbtnEditar"_s, u"tbtnCopiar"_s})
        c.abreVentana(boton + sufijo, Editor(m_tipo));
}

void ImagenesEnvio::Carga()
{
    const MemTable& envios = m_envio.Mantenimientos().tbEnvios;
    if (!envios.isActive() || envios.isEmpty()) {
        m_guidCargado.clear();
        return;
    }
    const QString guid = envios.value(u"U_GUID"_s).toString();
    // The same shipment is not fetched twice while the list is active; Olvida clears the stored
    // guid to get past this test.
    if (guid == m_guidCargado && m_lista.isActive())
        return;
    m_guidCargado = guid;
    // Without owners the condition matches nothing.
    TraeImagenes(m_lista, NomTabla(m_tipo), CampoGuid(m_tipo), imagenesEnvioCondicion(propietario(), CampoGuid(m_tipo)));
}

QString ImagenesEnvio::Filtro() const
{
    const MemTable& dueno = propietario();
    // For an owner {A1} the filter accepts a link of either {A1} or A1.
    const QString guid = dueno.isActive() && !dueno.isEmpty() ? dueno.value(u"U_GUID"_s).toString() : QString();
    QString sinLlaves = guid;
    sinLlaves.remove(u'{').remove(u'}');
    const QString nombre = CampoGuid(m_tipo);
    return u'(' + nombre + u" = " + querytext::quoted(guid) + u" or " + nombre + u" = " + querytext::quoted(sinLlaves) + u')';
}

void ImagenesEnvio::Filtra()
{
    const QString filtro = Filtro();
    if (m_lista.filter() == filtro && m_lista.isFiltered())
        return;
    // Lives until the function returns, so it covers the moment when the filter is off and the
    // pictures of every owner would show.
    const dataset::FrozenControls quieta(m_lista);
    m_lista.setFiltered(false);
    m_lista.setFilter(filtro);
    m_lista.setFiltered(true);
}

void ImagenesEnvio::abreEditor(TModoDatos modo)
{
    const MemTable& dueno = propietario();
    // The focused owner's guid is handed over so that the editor can link a picture to it; it is
    // empty when no owner row is focused.
    const QString guid = TablaConFila(dueno) ? dueno.value(u"U_GUID"_s).toString() : QString();
    AbreModalRegistrada(Editor(m_tipo), m_ventana, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::DataSource, &m_lista);
        ventana.asigna(props::Modo, modo);
        ventana.asigna(props::ValorGuidRel, guid);
        // The cancelled state is passed for imputations only, and not for a copy.
        if (m_tipo == Tipo::Imputacion && modo != TModoDatos::moCopia)
            ventana.asigna(props::EnvioAnulado, m_envio.Anulado());
    });
}

void ImagenesEnvio::Nueva()
{
    // A new picture needs an owner row to hang from, whereas Edita needs a current picture.
    if (TablaConFila(propietario()))
        abreEditor(TModoDatos::moInsercion);
}

void ImagenesEnvio::Edita(TModoDatos modo)
{
    if (TablaConFila(m_lista))
        abreEditor(modo);
}

void ImagenesEnvio::Borra()
{
    if (!TablaConFila(m_lista) || MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    imagenesEnvioBorraActual(m_lista, NomTabla(m_tipo));
}

void ImagenesEnvio::BorraImagenesServidor(MemTable& imagenes, const QString& nomTabla)
{
    if (!imagenes.isActive())
        return;
    // Each deletion changes the current row, so every pass goes back to the first. The loop ends
    // when no visible row is left, which means that a filter on the list limits what is deleted:
    // callers must set it beforehand.
    while (!imagenes.isEmpty()) {
        imagenes.first();
        imagenesEnvioBorraActual(imagenes, nomTabla);
    }
}
