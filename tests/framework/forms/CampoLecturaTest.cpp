/*
 * Drives a scan field through real key presses and checks what follows Enter: one reading, a
 * sound, an error window or message, and the clearing of the edits. The fixture scripts the
 * readings through a queue of replies, and its callbacks record the texts read, the error codes
 * and the sounds played. Each call to lee queues one reply and types one code. The records pile up
 * between calls, so a test empties them where it needs a fresh start.
 */
#include "framework/forms/CampoLectura.h"

#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "tests/framework/forms/SampleForm.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

#include <deque>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// A scanning window of two code edits, a check box and the scan field, with readings queued.
class CampoLecturaTest : public FormsTest {
protected:
    // GoogleTest's ASSERT macros cannot be used in a constructor, hence the EXPECT on the wait for
    // the window.
    CampoLecturaTest()
    {
        auto* panel = new QWidget(&form);
        auto* layout = new QVBoxLayout(panel);
        // The casts give the braced list a single element type, which QLineEdit* and QCheckBox*
        // together would not.
        for (QWidget* w : {static_cast<QWidget*>(primero), static_cast<QWidget*>(codigo), static_cast<QWidget*>(mostrar)}) {
            w->setParent(panel);
            layout->addWidget(w);
        }
        form.setContenido(panel);
        primero->setObjectName(u"meCodAgeCargo"_s);
        codigo->setObjectName(u"meAlbaran"_s);
        mostrar->setChecked(true);
        // The mask cuts what is typed to four digits: 12345 reaches the reading as 1234.
        campo = new CampoLectura(form, *codigo, u"[0-9]{0, 4}"_s);
        // The text is recorded and the reply removed before the throw, so a failing reading is
        // still counted and leaves nothing behind for the next. A reading with no queued reply
        // would call front() on an empty deque, which is undefined. 99 is the reply that stands
        // for an exception.
        campo->setLectura([this]() -> std::optional<int> {
            leidos.append(primero->text() + u'/' + codigo->text());
            const std::optional<int> r = respuestas.front();
            respuestas.pop_front();
            if (r == 99)
                throw std::runtime_error("the server went away");
            return r;
        });
        campo->setVentanaError([this](int c) { ventanas.append(c); }, mostrar);
        campo->setLimpia({primero, codigo});
        campo->setFoco(primero);
        // The two files differ in content so that the sink can tell which one was played.
        SesionActiva.FicheroSonidoOk = dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Refills primero because a completed reading empties it. The code edit is not emptied here
    // and keeps its text after a nullopt reply, so a caller that checks leidos clears it first.
    void lee(const QString& texto, std::optional<int> respuesta)
    {
        respuestas.push_back(respuesta);
        primero->setText(u"000001"_s);
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        codigo->setFocus();
        QTest::keyClicks(codigo, texto);
        QTest::keyClick(codigo, Qt::Key_Return);
    }

    TfFormBase form;
    QLineEdit* primero = new QLineEdit(&form);
    QLineEdit* codigo = new QLineEdit(&form);
    QCheckBox* mostrar = new QCheckBox(u"Mostrar mensajes de error"_s, &form);
    CampoLectura* campo = nullptr;
    std::deque<std::optional<int>> respuestas;
    QStringList leidos;
    QList<int> ventanas;
    QList<QByteArray> sonidos;
    // Declared after sonidos, so it is destroyed before the list its lambda appends to.
    core::Registration sink = core::registerOne(os::SoundSink{[this](const QByteArray& wav) { sonidos.append(wav); }});
};

} // namespace

TEST_F(CampoLecturaTest, EachEnterReadsOnceSoundsAndClearsWhateverTheOutcome)
{
    MessageBoxRecorder boxes;
    const struct {
        const char* what;
        QString tecleado;
        std::optional<int> respuesta;
        QString leido; // what the reading saw, the mask applied
        QList<QByteArray> sonidos;
        QList<int> ventanas;
        bool limpio;
    } casos[] = {
        {"a good reading", u"12345"_s, 0, u"000001/1234"_s, {"RIFF-ok"}, {}, true},
        {"a refused one", u"7"_s, 4, u"000001/7"_s, {"RIFF-error"}, {4}, true},
        {"a failure", u"8"_s, 99, u"000001/8"_s, {"RIFF-error"}, {}, true},
        {"no reading", u"9"_s, std::nullopt, u"000001/9"_s, {}, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        leidos.clear();
        sonidos.clear();
        ventanas.clear();
        codigo->clear();
        lee(c.tecleado, c.respuesta);
        // Comparing the whole list also proves that Enter caused exactly one reading.
        EXPECT_EQ(leidos, QStringList{c.leido});
        EXPECT_EQ(sonidos, c.sonidos);
        // As vectors: Qt compares two empty integer lists through memcmp with no buffer.
        EXPECT_EQ(std::vector<int>(ventanas.begin(), ventanas.end()), std::vector<int>(c.ventanas.begin(), c.ventanas.end()));
        EXPECT_EQ(codigo->text().isEmpty() && primero->text().isEmpty(), c.limpio);
        if (c.limpio) {
            EXPECT_EQ(form.focusWidget(), primero) << "the next code is keyed at once";
        }
    }
    // Only the thrown exception raises a box; the refusal with 4 goes to the callback that fills
    // ventanas.
    EXPECT_EQ(boxes.boxes().size(), 1) << "the failure's message";
    EXPECT_TRUE(form.isVisible()) << "Enter never reaches the dialog";

    // Unchecked, a refusal shows no window; without sounds, nothing plays.
    mostrar->setChecked(false);
    sonidos.clear();
    ventanas.clear();
    lee(u"5"_s, 3);
    EXPECT_TRUE(ventanas.isEmpty());
    SesionActiva.SonidosActivos = false;
    lee(u"6"_s, 0);
    // The list was not emptied between the two calls: the one entry is from the refusal with 3,
    // and the good reading after it added no "RIFF-ok".
    EXPECT_EQ(sonidos, QList<QByteArray>{"RIFF-error"});
}
