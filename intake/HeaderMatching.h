#pragma once

// The automatic header matching of the order-sheet matching master: which header of a
// customer's workbook feeds which order field, found by name in fixed lists of the header texts
// that shops, markets and customers use.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// One finder per list of header names, named as the matching master's wf_find_* routines.
enum class HeaderFinder {
    sndnme,  // 수화인명
    sndzip,  // 수화인우편번호
    sndad1,  // 수화인주소1
    sndad2,  // 수화인주소2, only after a split address 1
    deliver, // 배송메모
    owntel,  // 수화인전화번호
    modtel,  // 수화인핸드폰번호
    itmcde,  // 상품명
    itmopt,  // 상품옵션
    itmqty,  // 상품수량
    ordcde,  // 주문번호
    wipgbn,  // 정산구분
    ordnme,  // 주문처명
};

struct HeaderSynonym {
    HeaderFinder finder;
    const char16_t* name;
};

// Every finder's names in one table, each finder's in priority order (an earlier name wins).
// The names are compared exactly, case and blanks included; a name listed twice stays so.
std::span<const HeaderSynonym> headerSynonyms();

// The finder a field title of the "C-031" catalogue selects; none for every other title.
std::optional<HeaderFinder> headerFinderFor(const QString& title);

// The index (from 0) of the header the finder chooses, or -1: the first name of its list that
// equals a header, and among equal headers the leftmost.
int findHeader(HeaderFinder finder, const QStringList& headers);

// True for the address-1 headers that come with a second address column.
bool isSplitAddress1(const QString& header);

// For each field title in order, the index of its header or -1. Address 2 is matched only when
// the field just above was matched to a split address-1 header.
std::vector<int> matchHeaders(const QStringList& titles, const QStringList& headers);

// The first header whose text holds "송장", the waybill column; -1 without one.
int waybillHeader(const QStringList& headers);
