/*
 * Runs the save that the pickup event imports share and lists what the server refused. The
 * differences between imports come in through RasgosImpRecEventos: graba sends the table and
 * textoError, when set, explains each refusal.
 */
#include "pickups/imports/TfImpRecEventos.h"

#include "base/gorbSistema.h"
#include "framework/forms/TfProcesando.h"
#include "platform/widgets/GridTableView.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

// The move empties the parameter, so the body must read m_rasgos and not rasgos.
TfImpRecEventos::TfImpRecEventos(RasgosImpRecEventos rasgos, QWidget* parent) : TfImpBase(parent), m_rasgos(std::move(rasgos))
{
    setWindowTitle(m_rasgos.caption);
    setModeloImp(m_rasgos.modelo);
    setNomOpcion(m_rasgos.opcion);
    AnadeColumnaNoImp(m_rasgos.columnaClave, m_rasgos.campoClave, m_rasgos.captionClave,
                      dataset::Field(m_rasgos.campoClave, dataset::FieldType::String, 10));
}

void TfImpRecEventos::GrabaImportacion()
{
    TfImpBase::GrabaImportacion();
    const QString grabando = u"Grabando datos en el servidor (este proceso puede ser lento)"_s;
    PosicionProgreso1(0, grabando);
    int regImp = 0;
    int regNoImp = 0;
    QList<EventoNoImp> noImp;
    m_rasgos.graba(FlujoTabla(), regImp, regNoImp, noImp);
    // Replaced only once graba has returned: if it throws, this list and the grid rows are not
    // touched here.
    m_noImp = std::move(noImp);
    PosicionProgreso1(50, grabando);
    VaciaNoImp();
    grdNoImp->beginUpdate();
    for (qsizetype i = 0; i < m_noImp.size(); ++i) {
        // I_ID is the position in m_noImp: the third refused row gets 2 and is NoImp()[2].
        QList<std::pair<QString, core::Variant>> valores{{m_rasgos.campoClave, m_noImp[i].codRec}, {u"I_ID"_s, int(i)}};
        if (m_rasgos.textoError)
            valores.append({u"ERROR"_s, m_rasgos.textoError(m_noImp[i].error)});
        AnadeFilaNoImp(valores);
    }
    grdNoImp->endUpdate();
    PosicionProgreso1(100, grabando);
    // The rows the reading refused failed too.
    MuestraMensaje(u"Información"_s,
                   u"Se han importado %1 registros correctamente y %2 registros han fallado"_s.arg(regImp).arg(regNoImp + RechazosLectura().size()),
                   MB_ICONINFORMATION, MB_OK);
}
