/*
 * Assembles the paged pickup query from the sort order onwards, with the page limits last.
 */
#include "pickups/reports/FiltroConsRecogidas.h"


using namespace Qt::Literals::StringLiterals;

namespace {

const QString kInicioConsRecogidas = u") as ROWNUMBER from RECOGIDAS R left join REC_REF RR on R.V_COD = RR.V_COD_REC where 1 = 1"_s;
// Pages count from zero: with NReg 50 and NPag 2 the rows are 101 to 150.
const QString kFinConsRecogidas =
    u") as RECOGIDAS where ROWNUMBER >= ((:NReg * :NPag) + 1) and ROWNUMBER <= (:NReg * (:NPag + 1))"_s;

} // namespace

QStringList CamposFijosConsRecogidas()
{
    return {u"Recogida"_s,     u"Destinatario"_s,     u"Población destino"_s, u"Dirección destino"_s, u"Remitente"_s,
            u"Referencia"_s,   u"Pers. contacto"_s,   u"Dirección origen"_s,  u"C.P. origen"_s,       u"Población origen"_s};
}

// The first ten columns match the captions of CamposFijosConsRecogidas by position, so both lists
// must change together; the last four have no caption there.
QStringList ColumnasConsRecogidas()
{
    return {u"R.V_COD"_s,     u"R.V_NOM_DES"_s,       u"R.V_POB_DES"_s, u"R.V_DIR_DES"_s, u"R.V_NOM_ORI"_s,
            u"R.V_REF"_s,     u"R.V_PERS_CONTACTO"_s, u"R.V_DIR_ORI"_s, u"R.V_CP_ORI"_s,  u"R.V_POB_ORI"_s,
            u"R.V_CAMPO_1"_s, u"R.V_CAMPO_2"_s,       u"R.V_CAMPO_3"_s, u"R.V_CAMPO_4"_s};
}

QString OrdenDefectoConsRecogidas()
{
    return u" V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_DES, D_FEC_HORA_ALTA, D_FEC_REC, V_NOM_ORI, V_POB_ORI, "
           u"V_DIR_ORI, V_NOM_DES, V_COD_CLI, V_REF, V_PERS_CONTACTO, V_CAMPO_1, V_CAMPO_2, V_CAMPO_3, V_CAMPO_4, B_CAMPO_5"_s;
}

QString TextoConsRecogidas(const FiltroConsRecogidas& f, const QueryFragment& condiciones)
{
    // A chosen order such as V_REF with descendente gives " V_REF desc". The result opens with
    // this order and then closes a parenthesis, so the text put before it must open the row
    // numbering.
    const QString orden = f.orden.isEmpty() ? OrdenDefectoConsRecogidas()
                                            : u" "_s + f.orden + (f.descendente ? u" desc"_s : u" asc"_s);
    return orden + kInicioConsRecogidas + condiciones.text() + kFinConsRecogidas;
}
