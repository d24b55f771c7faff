/*
 * Builds the pickup header with no page around it, shows it a pickup row, runs its Muestra...
 * methods by hand and checks which labels appear, with what text and colour. The row has to be
 * shown first, as the indicators are checked against its fields. Every case builds a new header,
 * so a colour or label left by one can't reach the next.
 */
#include "pickups/form/CabeceraRecogida.h"

#include "platform/core/DateTime.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CabeceraSola : ContextoRecogidaSinHost {
    // The context base is built before this member, so ventana and recogida already exist when the
    // header takes them.
    CabeceraSola() : cabecera(ventana, recogida, {}) {}
    QColor colorCodigo() const { return cabecera.meCod->palette().color(QPalette::Text); }
    CabeceraRecogida cabecera;
};

} // namespace

TEST(CabeceraRecogida, TheIndicatorsOfValidationAndOfTheSendersChangeFollowThePickupRow)
{
    const core::Variant fecha(core::DateTime::fromDate({2024, 3, 9}));
    const struct {
        const char* nombre;
        QList<std::pair<QString, core::Variant>> campos;
        bool pendiente;
        QString modificacion; // empty: the label stays hidden
        // Left invalid where the case makes no claim about the colour of the code.
        QColor color;
    } casos[] = {
        {"validated, not modified", {{u"B_VALIDADA"_s, true}}, false, {}, {}},
        {"pending validation", {{u"B_VALIDADA"_s, false}}, true, {}, QColor(255, 90, 0)},
        {"date changed by the sender", {{u"B_VALIDADA"_s, true}, {u"B_MODIF_REC"_s, true}, {u"D_FEC_REC_MOD_REM"_s, fecha}}, false,
         u"Cambio de fecha"_s, QColor(Qt::blue)},
        {"address changed", {{u"B_VALIDADA"_s, true}, {u"B_MODIF_REC"_s, true}, {u"V_CP_ORI_MOD_REM"_s, u"28002"_s}}, false,
         u"Cambio de dirección"_s, QColor(Qt::blue)},
        {"both changed and pending: blue wins", {{u"B_VALIDADA"_s, false}, {u"B_MODIF_REC"_s, true}, {u"D_FEC_REC_MOD_REM"_s, fecha},
          {u"V_DIR_ORI_MOD_REM"_s, u"Otra"_s}}, true, u"Cambio direc./fecha"_s, QColor(Qt::blue)},
        {"flag without changes keeps the design text", {{u"B_VALIDADA"_s, true}, {u"B_MODIF_REC"_s, true}}, false,
         u"Estado recogida"_s, QColor(Qt::blue)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CabeceraSola p;
        QList<std::pair<QString, core::Variant>> campos{{u"V_COD"_s, u"0000000001"_s}};
        campos += c.campos;
        p.muestra(campos);
        // The pending indicator runs first and the sender's change second; a pickup that has both
        // is expected to end in blue.
        p.cabecera.MuestraPendienteValidar();
        p.cabecera.MuestraModificacionRemitente();
        // isHidden() reads the label's own flag. isVisible() would be false for every label until
        // the window itself is shown.
        EXPECT_EQ(!p.cabecera.lbRecPendValidar->isHidden(), c.pendiente);
        EXPECT_EQ(!p.cabecera.lbModDestinatario->isHidden(), !c.modificacion.isEmpty());
        if (!c.modificacion.isEmpty()) {
            EXPECT_EQ(p.cabecera.lbModDestinatario->text(), c.modificacion);
        }
        if (c.color.isValid()) {
            EXPECT_EQ(p.colorCodigo(), c.color);
        }
    }
}

TEST(CabeceraRecogida, TheColourOfAPickupPendingValidationIsTheSystemsValue23295)
{
    // 23295 is 90 * 256 + 255: red sits in the lowest byte, green in the next and blue is 0, which
    // gives QColor(255, 90, 0).
    EXPECT_EQ(CabeceraRecogida::ColorPendienteValidar, 23295u);
    CabeceraSola p;
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"B_VALIDADA"_s, false}});
    p.cabecera.MuestraPendienteValidar();
    EXPECT_EQ(p.colorCodigo(), QColor(255, 90, 0));
}

TEST(CabeceraRecogida, ATralvoPickupHasNoSendersChangeIndicator)
{
    CabeceraSola p;
    p.recogida.setModoApertura(moaRecTralvo);
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"D_FEC_REC_MOD_REM"_s, core::Variant(core::DateTime::fromDate({2024, 3, 9}))}});
    p.cabecera.MuestraModificacionRemitente();
    EXPECT_TRUE(p.cabecera.lbModDestinatario->isHidden());
}

TEST(CabeceraRecogida, TheChangedScheduleShowsItsLabelInBlue)
{
    for (const bool modificado : {false, true}) {
        CabeceraSola p;
        p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"B_HORARIO_MOD"_s, modificado}});
        p.cabecera.MuestraHorarioModificado();
        EXPECT_EQ(!p.cabecera.lbHorarioMod->isHidden(), modificado);
        EXPECT_EQ(!p.cabecera.bHorarioMod->isHidden(), modificado);
        // Blue is expected with the flag unset too: the flag decides whether the label shows, not
        // its colour.
        EXPECT_EQ(p.cabecera.lbHorarioMod->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
}
