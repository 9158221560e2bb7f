#pragma once

// Typing a single waybill that passes every check of the save into an open TfLE5103 in insert
// state: 500 g of three item lines to New York by the given service, 30 x 10 x 20 cm.

#include "framework/edits/KcEdits.h"
#include "waybill/LE5103.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

inline void typeValidWaybill(TfLE5103& f, const QString& receiver, const QString& service) {
    f.SNDNME_MR->setText(QStringLiteral("Hanbit Trading"));
    f.SNDZIP_MR->setText(QStringLiteral("07282"));
    f.SNDAD1_MR->setText(QStringLiteral("Seonyu-ro 70"));
    f.SNDTEL_MR->setText(QStringLiteral("02-555-0101"));
    f.MEMNME_MR->setText(receiver);
    f.OWNZIP_MR->setText(QStringLiteral("10001-22"));
    f.OWNAD1_MR->setText(QStringLiteral("350 5th Ave"));
    f.OWNAD4_MR->setText(QStringLiteral("New York"));
    f.OWNAD5_MR->setText(QStringLiteral("NY"));
    const char* tel[] = {"1", "212", "555", "0199"};
    for (int i = 0; i < 4; ++i)
        f.OWNTE_MR[size_t(i)]->setText(QString::fromLatin1(tel[i]));
    f.GUKGAA_MR->setText(QStringLiteral("US"));
    f.SERGBN_MR->setText(service);
    f.SGAROO_MR->SetValue(30);
    f.SSEROO_MR->SetValue(10);
    f.HEIGHT_MR->SetValue(20);
    f.WEIGHT_M->setText(QStringLiteral("500"));
    const char* names[] = {"Face cream", "Lip balm", "Hand mask"};
    for (int i = 0; i < 3; ++i) {
        f.ITMLS_M[size_t(i)]->setText(QString::fromLatin1(names[i]));
        f.ITMSI_M[size_t(i)]->setText(QString::fromLatin1(names[i]));
        f.ORDQT_M[size_t(i)]->setValue(i + 1);
        f.ORDAM_M[size_t(i)]->setText(QStringLiteral("10.50"));
    }
}
