#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

class QWidget;

// The collections report (TfInfAux) as its filter tabs leave it, the text it sends as "AddSQL" of
// INF_AUX (aliases: E shipment, A collection row, T last state, P proof of delivery, EST the state
// history) and the rules of its four modes.
namespace liquidaciones {

// The window's mode: report, deposit, validation, payment.
enum class TModoInfAux { moInforme, moIngresar, moValidar, moPagar };

// The date kind combo, in item order.
enum class FechaInfAux { Transito, Entrega, Ingreso, Valor, Pago, POD, Estado, Asignacion, Servicio };

// "Haya pasado por" / "No haya pasado por".
enum class PasadoInfAux { Ninguno, HayaPasado, NoHayaPasado };

// The six boxes of " Estado auxiliar ", in the order their conditions are joined.
enum class EstadoAux { Ingresado, PendIngreso, Validado, PendValidacion, Pagado, PendPago };
inline constexpr int NumEstadosAux = 6;
using EstadosAux = std::array<bool, NumEstadosAux>;
// The box's caption.
QString TextoEstadoAux(EstadoAux estado);

// The collection kinds, in combo order: caption, letter, shipment field.
struct TipoAux {
    QString texto;
    QChar letra;
    QString campo;
};
const std::array<TipoAux, 4>& TiposAux();
// The kind of a letter, 'R' for an unknown one.
int IndiceTipoAux(QChar letra);

struct FiltroInfAux : FiltroRangoFechas {
    FechaInfAux tipoFecha = FechaInfAux::Transito;
    SeleccionConTodos cargo, origen, destino, ultEstado, pasado;
    PasadoInfAux pasadoPor = PasadoInfAux::Ninguno;
    EstadosAux estados{true, true, true, true, true, true};
    ThreeWay numDoc = ThreeWay::All;
    bool local = true, regional = true, nacional = true;
    QChar tipo = u'R';
    // The "Ingresado" box, which the message of no state box focuses.
    QPointer<QWidget> focoEstados;
};

// Who asks: a branch user (TipoUsuario "1") and the session's branch.
struct UsuarioInfAux {
    bool agencia = false;
    QString codAgencia;
};

// The steps of the text, in the order the report runs them.
void FiltroFechasInfAux(QueryFragment& consulta, const FiltroInfAux& filtro);
void FiltroEstadosInfAux(QueryFragment& consulta, const FiltroInfAux& filtro, TModoInfAux modo);
void FiltroAgenciasInfAux(QueryFragment& consulta, const FiltroInfAux& filtro, TModoInfAux modo, const UsuarioInfAux& usuario);
// The whole text (continuing the server's conditions with " and "), or the messages of the steps
// that failed. visibilidad: the session's shipment visibility (FiltroVisibilidadEnvios, "E"), used
// for users other than branch ones.
QueryFragment ConsultaInfAux(const FiltroInfAux& filtro, TModoInfAux modo, const UsuarioInfAux& usuario, const QString& visibilidad);

// The caption of the date kind kept for printing; "Servicio" keeps the previous one.
QString TextoFechaInfAux(FechaInfAux tipo, const QString& anterior);

// What each mode fixes: the table, caption, state boxes, tabs, buttons and the data panel.
struct ReglasModoInfAux {
    QString tabla;
    QString titulo;
    // The mark column's caption.
    QString marcar;
    // All boxes checked and enabled, or only these checked and enabled.
    bool todosEstados = false;
    EstadosAux estados{};
    bool pestanaEstado = false;
    ThreeWay numDoc = ThreeWay::All;
    bool pestanaNumDoc = false;
    // The kind combo is enabled.
    bool tipo = false;
    // The buttons of "Otros" shown besides "Abrir envíos" and "Ir a dato auxiliar".
    QStringList botones;
    // The data page's caption; empty: the panel is hidden.
    QString datos;
    bool banco = false, formaPago = false, agrupar = false;
};
const ReglasModoInfAux& ReglasModo(TModoInfAux modo);

} // namespace liquidaciones
