/*
 * Presses the two viewer buttons of a demo pickup's form and checks what each viewer shows. One
 * step per viewer is queued before its button is pressed, runs while the viewer is on screen, and
 * closes it so that the press can return. Both steps read the editors by object name through one
 * helper, which also checks that each is disabled and gives the viewers' key help. A flag set in
 * each step shows afterwards that the viewer did open.
 */
#include "pickups/windows/TfRecogidasModifDest.h"

#include "framework/forms/ComandosFormulario.h"
#include "pickups/windows/TfHorarioModificado.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/AlMostrarse.h"

#include <QtCore/QDate>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The help expected on every editor looked up below; the close button has a text of its own.
const QString modifDestNavega = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// What each editor of the viewer shows, read-only, with the key help of the viewers.
QString modifDestValor(const TfModifDestBase& w, const QString& nombre)
{
    // A missing editor gives a text that matches no expected value, so the test fails with the
    // name in its message and goes on to the next field instead of dereferencing null.
    QWidget* control = w.findChild<QWidget*>(nombre);
    if (!control)
        return u"(none)"_s;
    // Checked inside the helper, so each field listed in a table below is tested for being
    // read-only without repeating it.
    EXPECT_FALSE(control->isEnabled()) << nombre.toStdString();
    EXPECT_EQ(w.AyudaTeclado(control), modifDestNavega) << nombre.toStdString();
    if (auto* t = qobject_cast<widgets::TextEdit*>(control))
        return t->text();
    // An empty date gives an empty text, which keeps it apart from the two texts for a missing or
    // unknown editor.
    if (auto* d = qobject_cast<widgets::DateEdit*>(control))
        return d->date() ? d->date()->date().toString(Qt::ISODate) : QString();
    if (auto* h = qobject_cast<widgets::TimeEdit*>(control))
        return h->value().time().toString(u"hh:mm"_s);
    return u"(other)"_s;
}

} // namespace

// "Horario original" and "Modificaciones de la recogida" of the demo pickup whose sender changed
// its schedule and origin: each opens from the form, registered, and shows the kept values.
TEST(TfRecogidasModifDest, TheFormsTwoViewersShowTheDemoPickupsKeptValues)
{
    RecogidasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abre(u"0000000954"_s, false);
    ASSERT_TRUE(form && form->Recogida().Cargado());
    // The demo pickup's dates are relative to the day of the run, so the expected ones are worked
    // out here: the original collection is yesterday's and the modified one is today's.
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    const QString ayer = QDate::currentDate().addDays(-1).toString(Qt::ISODate);

    bool horario = false;
    // Queued before the press further down, because the viewer opens and closes inside it.
    alMostrarse<TfHorarioModificado>([&](TfHorarioModificado& w) {
        horario = true;
        EXPECT_EQ(w.windowTitle(), u"Horario original"_s);
        // Two windows were kept, morning 09:00 to 10:30 and afternoon 16:00 to 18:00, so a viewer
        // that swapped start and end or the two halves of the day would fail.
        const std::pair<const char*, const char*> campos[] = {{"cdbteHoraRecIniOri", "09:00"},
                                                               {"cdbteHoraRecFinOri", "10:30"},
                                                               {"cdbteHoraRecIniTardeOri", "16:00"},
                                                               {"cdbteHoraRecFinTardeOri", "18:00"}};
        for (const auto& [nombre, valor] : campos)
            EXPECT_EQ(modifDestValor(w, QString::fromLatin1(nombre)), QString::fromLatin1(valor)) << nombre;
        EXPECT_EQ(w.findChild<QLabel*>(u"lbHoraRecIniOri"_s)->text(), u"Mañana"_s);
        EXPECT_EQ(w.findChild<QLabel*>(u"lbHoraRecIniTardeOri"_s)->text(), u"Tarde"_s);
        EXPECT_EQ(w.AyudaTeclado(w.bCerrar), u"[Intro, Esc] Cerrar"_s);
        // Ends the viewer from inside the step; without it the press would not return.
        w.bCerrar->click();
    });
    EXPECT_TRUE(form->Comandos().pulsa(u"bHorarioMod"_s));
    EXPECT_TRUE(horario);

    bool modificaciones = false;
    alMostrarse<TfRecogidasModifDest>([&](TfRecogidasModifDest& w) {
        modificaciones = true;
        EXPECT_EQ(w.windowTitle(), u"Modificaciones de la recogida"_s);
        EXPECT_EQ(w.gbValoresAnteriores->title(), u" Valores originales del envío antes de realizarse la primera modificación "_s);
        EXPECT_EQ(w.gbValoresModRem->title(), u" Valores de la última modificación de remitente de la recogida "_s);
        // Two sets side by side: names ending in OriOriginal hold the values before the first
        // change, and those ending in ModRem the last change by the sender. Nearly every pair
        // differs, such as postcode 28001 against 28002 and number 14 against 7, so an editor
        // bound to the wrong set is noticed. The town and the street type are equal in both and
        // cannot show it.
        const std::pair<const char*, QString> campos[] = {
            {"cdbeCpOriOriginal", u"28001"_s},
            {"cdbePobOriOriginal", u"Valdemora"_s},
            {"cdbeDirOriOriginal", u"Calle de la Industria"_s},
            {"cdbeTipoViaOriOriginal", u"CL"_s},
            {"cdbeNumOriOriginal", u"14"_s},
            {"cdbePisoOriOriginal", u"Bajo"_s},
            {"cdbdeFecRecModOri", ayer},
            {"cdbeTlfOriOriginal", u"910000111"_s},
            {"cdbePersContactoOriginal", u"Marta Ruiz"_s},
            {"cdbdeFecRecModRem", hoy},
            {"cdbePersContactoModRem", u"Pedro Gil"_s},
            {"cdbeTipoViaOriModRem", u"CL"_s},
            {"cdbeNumOriModRem", u"7"_s},
            {"cdbePisoOriModRem", u"1º"_s},
            {"cdbeDirOriModRem", u"Calle del Olmo"_s},
            {"cdbePobOriModRem", u"Valdemora"_s},
            {"cdbeCpOriModRem", u"28002"_s},
            {"cdbeTlfOriModRem", u"910000222"_s},
        };
        for (const auto& [nombre, valor] : campos)
            EXPECT_EQ(modifDestValor(w, QString::fromLatin1(nombre)), valor) << nombre;
        const std::pair<const char*, const char*> etiquetas[] = {{"lbTipoViaOriOriginal", "Vía"}, {"lbNumOriOriginal", "Nº"},
                                                                  {"lbFecRecModOri", "Fecha de recogida"},
                                                                  {"lbPersContactoModRem", "Persona de contacto"}};
        // The expected texts have accents and are read as UTF-8; the object names are plain ASCII,
        // for which Latin-1 gives the same result.
        for (const auto& [nombre, texto] : etiquetas)
            EXPECT_EQ(w.findChild<QLabel*>(QString::fromLatin1(nombre))->text(), QString::fromUtf8(texto)) << nombre;
        w.bCerrar->click();
    });
    EXPECT_TRUE(form->Comandos().pulsa(u"tbtnModifDest"_s));
    EXPECT_TRUE(modificaciones);
}
