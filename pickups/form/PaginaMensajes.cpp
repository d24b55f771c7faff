/*
 * Builds the tab that lists a pickup's notice messages, with the text of the current one under the
 * grid. Crea makes the grid and the memo, hooks both message tables and registers the message
 * source with the tab loader; Muestra then loads a table that is still closed, and the refresh
 * button loads again through the same loader. Each notice from a followed table leads to
 * MuestraTextoMensaje, which copies the text into the memo. No data is written here.
 */
#include "pickups/form/PaginaMensajes.h"

#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/SigueTabla.h"
#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

// The column is part of the key, so a code needs to be unique only within its column: R stands for
// the sender under V_RECEP and could mean something else under V_TIPO.
QList<PaginaMensajes::TextoCodigo> PaginaMensajes::TextosCodigos()
{
    return {
        {u"V_TIPO"_s, u"AR"_s, u"Alta de recogida"_s},
        {u"V_TIPO"_s, u"RF"_s, u"Recogida finalizada"_s},
        {u"V_TIPO"_s, u"GIR"_s, u"Generación de incidencia"_s},
        {u"V_TIPO"_s, u"RIR"_s, u"Resolución de incidencia"_s},
        {u"V_TIPO"_s, u"G"_s, u"General"_s},
        {u"V_TIPO"_s, u"RR"_s, u"En realización"_s},
        {u"V_TIPO"_s, u"IRR"_s, u"Incidencia rechazado"_s},
        {u"V_VIA"_s, u"S"_s, u"SMS"_s},
        {u"V_VIA"_s, u"E"_s, u"Email"_s},
        {u"V_RECEP"_s, u"R"_s, u"Remitente"_s},
        {u"V_RECEP"_s, u"D"_s, u"Destinatario"_s},
    };
}

PaginaMensajes::PaginaMensajes(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Mensajes"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Refrescar), u"Refrescar"_s}});
}

void PaginaMensajes::Crea(ComandosFormulario& comandos)
{
    // The cast is unchecked: it relies on the base page having set a box layout.
    auto* capa = static_cast<QBoxLayout*>(layout());
    capa->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Mensajes"_s, 36));
    widgets::Grid* rejilla = RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Mensajes,
                                           u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_TIPO:Tipo;V_VIA:Vía;V_RECEP:Receptor;V_MOVILES:Móviles;"
                                           u"V_DIR_EMAILS:E-mails;V_ASUNTO:Asunto;CB_ENVIADO:Enviado;D_FEC_HORA_ENVIADO:Fecha/Hora envío;"
                                           u"V_ERROR:Error"_s,
                                           false);
    capa->addWidget(rejilla, 1);
    // The grid comes with plain columns, so the three code columns are looked up by field in each
    // table view and turned into image combos. A view without the column is passed over.
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view()))
            for (const QString& campo : {u"V_TIPO"_s, u"V_VIA"_s, u"V_RECEP"_s})
                if (widgets::GridColumn* c = vista->columnByField(campo)) {
                    QList<widgets::GridColumn::ImageItem> textos;
                    // Only the pairs of this column are taken: V_VIA ends up with two items, S and
                    // E, and V_TIPO with seven.
                    for (const TextoCodigo& t : TextosCodigos())
                        if (t.campo == campo)
                            textos.append({t.codigo, t.texto, -1});
                    c->setKind(widgets::GridColumn::Kind::ImageCombo);
                    c->setImageItems(textos);
                }
    m_texto = new widgets::Memo(this);
    m_texto->setObjectName(nombreSistema(Texto));
    m_texto->setFont(QFont(u"Courier New"_s));
    m_texto->setMaximumHeight(120);
    m_texto->setReadOnly(true);
    capa->addWidget(m_texto);
    // The text is a blob: shown as the current message's, never written back.
    for (dataset::MemTable* t : {&mantenimientos().tbMensajesRecogida, &mantenimientos().tbMensajesRecTralvo})
        SigueTabla(this, *t, [this] { MuestraTextoMensaje(); });
    // CargaMensajesRecogida hands the loader nothing but this page, so the source to fetch has to
    // be registered first.
    RegistraCargador({{FuenteRecogida::Mensajes, std::nullopt}});
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { CargaMensajesRecogida(); });
    HabilitaBotones();
}

void PaginaMensajes::Muestra()
{
    CargaSiCerrada();
}

void PaginaMensajes::HabilitaBotones()
{
    decide(Refrescar, true);
}

void PaginaMensajes::MuestraTextoMensaje()
{
    const dataset::MemTable* t = recogida().Tabla(FuenteRecogida::Mensajes);
    // No table, or a table without a row, gives an empty string, which clears the text of the
    // message shown before. The blob's bytes are read as UTF-8.
    m_texto->setPlainText(t && TablaConFila(*t) ? QString::fromUtf8(t->value(u"IM_TEXTO"_s).toBytes()) : QString());
}

void PaginaMensajes::CargaMensajesRecogida()
{
    m_contexto.cargador->Carga(this);
}

void PaginaMensajes::MuestraPestanaMensajes()
{
    // A customer's tabs are the advanced profile's.
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        return;
    const RecogidaMostrada& r = recogida();
    // Cargado is tested first, so the charge branch is compared only when there is a pickup to
    // read it from.
    setVisibleEnPaginas(!r.Cargado() || r.Propia(u"V_COD_AGE_CARGO"_s) || SesionActiva.TipoUsuario == u"3");
}

} // namespace recogidas
