#pragma once

#include "framework/forms/gorbInformes.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportPreview.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace testsupport {

// The text pdftotext reads from a PDF file; none when poppler-utils is missing.
inline std::optional<QString> textoPdf(const QString& pdf)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return std::nullopt;
    QProcess proceso;
    proceso.start(programa, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(proceso.waitForFinished(30000));
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The text pdftotext reads from the PDF of the report that imprime previews; empty when no
// preview showed, none when poppler-utils is missing.
inline std::optional<QString> textoImpreso(const QString& pdf, const std::function<void()>& imprime)
{
    bool visto = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
        if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
            visto = true;
            MotorInformes().exportPdf(pdf);
            p->reject();
        }
    });
    espera.start(0);
    imprime();
    espera.stop();
    if (!visto)
        return QString();
    return textoPdf(pdf);
}

// Each of vistos is in the printed text and none of ausentes.
inline void esperaEnTexto(const QString& texto, const QStringList& vistos, const QStringList& ausentes = {})
{
    for (const QString& visto : vistos)
        EXPECT_TRUE(texto.contains(visto)) << visto.toStdString() << "\n" << texto.toStdString();
    for (const QString& ausente : ausentes)
        EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
}

} // namespace testsupport
