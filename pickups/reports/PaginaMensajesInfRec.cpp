/*
 * Builds a grid of combos, one per channel and notice type, and turns their answers into
 * conditions on the messages sent for a pickup. The combos, the filter's mensajes and the SQL
 * share one flat index: channel by channel, and within a channel type by type. Lee fills the
 * filter by that index and AnadeMensajes splits it again into channel and type.
 */
#include "pickups/reports/PaginaMensajesInfRec.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// The notice types in the boxes' order: caption and the type's code.
struct TipoMensajeRecogida {
    const char* titulo;
    const char* codigo;
};
// The order fixes each combo's index, and the code also ends its object name. Five types times two
// channels fill the ten places of m_combos exactly, so a new type or channel needs a larger array.
const TipoMensajeRecogida kTiposMensaje[] = {
    {"Alta", "AR"}, {"Finalizada", "RF"}, {"Incidencia", "GIR"}, {"Res. inci.", "RIR"}, {"Realización", "RR"},
};
// The channels: group caption, component prefix and the channel's code.
struct CanalMensajeRecogida {
    const char* titulo;
    const char* prefijo;
    const char* codigo;
};
const CanalMensajeRecogida kCanales[] = {{" Emails enviados ", "cbbEmail", "E"}, {" SMS enviados ", "cbbSms", "S"}};

} // namespace

PaginaMensajesInfRec::PaginaMensajesInfRec(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsMensajes"_s, u"&Mensajes"_s, contexto, padre)
{
    auto* fila = new QHBoxLayout(this);
    int n = 0;
    for (const CanalMensajeRecogida& canal : kCanales) {
        auto* grupo = new QGroupBox(QString::fromUtf8(canal.titulo), this);
        auto* formulario = new QFormLayout(grupo);
        for (const TipoMensajeRecogida& tipo : kTiposMensaje) {
            auto* combo = new QComboBox(grupo);
            combo->setObjectName(QString::fromUtf8(canal.prefijo) + QString::fromUtf8(tipo.codigo));
            combo->addItems({u"Todos"_s, u"Sí"_s, u"No"_s});
            formulario->addRow(QString::fromUtf8(tipo.titulo), combo);
            m_combos[n++] = combo;
        }
        fila->addWidget(grupo);
    }
    fila->addStretch(1);
}

QList<QObject*> PaginaMensajesInfRec::OpcionesPerfil() const
{
    return {m_combos.begin(), m_combos.end()};
}

void PaginaMensajesInfRec::Lee(FiltroInfRecogidas& filtro) const
{
    for (size_t i = 0; i < m_combos.size(); ++i)
        filtro.mensajes[i] = threeWayOf(m_combos[i]->currentText());
}

void PaginaMensajesInfRec::AnadeMensajes(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    // The number of types is the stride of the flat index: for i = 7, 7 / 5 = 1 picks the SMS
    // channel and 7 % 5 = 2 the type "Incidencia".
    constexpr size_t tipos = std::size(kTiposMensaje);
    for (size_t i = 0; i < filtro.mensajes.size(); ++i) {
        const CanalMensajeRecogida& canal = kCanales[i / tipos];
        const TipoMensajeRecogida& tipo = kTiposMensaje[i % tipos];
        // A message whose sending date is null or zero counts as not sent, so a row in MENSAJES
        // alone does not satisfy "Sí".
        consulta.addExists(filtro.mensajes[i], u"select M.I_ID from MENSAJES M where M.V_COD_REC = R.V_COD and "_s
                                                   + querytext::equals(u"M.V_VIA"_s, QString::fromUtf8(canal.codigo)) + u" and "_s
                                                   + querytext::equals(u"M.V_TIPO"_s, QString::fromUtf8(tipo.codigo))
                                                   + u" and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0"_s);
    }
}

} // namespace recogidas
