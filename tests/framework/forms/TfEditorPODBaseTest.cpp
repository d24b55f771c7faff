#include "framework/forms/TfEditorPODBase.h"

#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The editor over a second kind of record: a 240 × 320 frame, stored by the pickups' method, the
// store answered with the code given and the bytes kept.
struct TfEditorPODBaseOtraEntidad {
    explicit TfEditorPODBaseOtraEntidad(int codigo = 0)
        : w(TfFormBase::Nuevo<TfEditorPODBase>(EntidadComprobante{QSize(240, 320), "GrabaImgComprobanteRec", [this, codigo](const QByteArray& jpeg) {
              guardados.append(jpeg);
              return codigo;
          }}))
    {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    QString escaneo(const QSize& tamanno) const
    {
        QImage imagen(tamanno, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        const QString fichero = dir.file(u"escaneo.jpg"_s);
        EXPECT_TRUE(imagen.save(fichero, "JPEG", 95));
        return fichero;
    }

    testsupport::TempDir dir;
    QList<QByteArray> guardados;
    std::unique_ptr<TfEditorPODBase> w;
};

} // namespace

TEST(TfEditorPODBaseTest, TheCutIsFittedIntoTheEntitysFrame)
{
    const TfEditorPODBaseOtraEntidad f;
    struct Caso {
        QSize corte;
        QSize ajustado;
    };
    const Caso casos[] = {
        {{120, 80}, {240, 160}},   // enlarged, the width fills
        {{600, 1600}, {120, 320}}, // reduced, the height fills
        {{1600, 1200}, {240, 180}},
        {{240, 320}, {240, 320}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.corte.width());
        EXPECT_EQ(f.w->TamannoAjustado(c.corte.width(), c.corte.height()), c.ajustado);
    }
}

TEST(TfEditorPODBaseTest, AceptarStoresThroughTheEntityAndAnswersWithItsMethodsTexts)
{
    struct Caso {
        int codigo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {0, "Información|El comprobante digitalizado de la recogida ha sido grabado"},
        {2, "Información|Error desconocido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TfEditorPODBaseOtraEntidad f(c.codigo);
        EXPECT_EQ(f.w->windowTitle(), u"Editor de comprobante"_s);
        ASSERT_TRUE(f.w->CargaImagen(f.escaneo({1600, 1200})));
        MessageBoxRecorder boxes;
        QTest::mouseClick(f.w->bAcepta, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title + u'|' + boxes.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_FALSE(f.w->isVisible()) << "closes whatever the answer";
        ASSERT_EQ(f.guardados.size(), 1);
        EXPECT_EQ(QImage::fromData(f.guardados[0], "JPEG").size(), QSize(240, 180));
    }
}
