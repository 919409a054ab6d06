/*
 * Supplies the contract for catalogue.json as one constant text, with no input and no computation.
 * It mirrors by hand what CatalogueJson, IndexRecordJson and TitleRecordJson emit: the top level
 * describes the document, and the shared shapes under $defs describe text pairs, numbers, index
 * fields and the two record kinds. No code here compares the two sides, so a changed key, type or
 * array length has to be carried over by hand. Otherwise a validator rejects the exported
 * catalogue, since the objects are closed to unknown keys.
 */
#include "export/CatalogueJson.h"

namespace ombrix {

// Kept beside the code that writes catalogue.json, so that the two change together.
QByteArray CatalogueSchema()
{
    // The JSON delimiter lets the text hold quotes and parentheses unescaped; only )JSON" ends it.
    // indexFields stays open to further keys because indexRecord adds record, Price, priceText and
    // hasDemonstration to it. The users of indexFields close themselves with
    // unevaluatedProperties, which counts keys matched through allOf; additionalProperties looks
    // only at the properties beside it and would reject TitleNo. The 13 names in indexFields
    // repeat the IndexFields table, the file enum repeats IndexFileNames, the way enum repeats the
    // results of WayOf, and the 24 items of TextBlock match the loop in TitleRecordJson.
    return QByteArrayLiteral(R"JSON({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "$id": "catalogue.schema.json",
  "title": "A catalogue disc's index files and title database, decoded",
  "type": "object",
  "required": ["format", "version", "disc", "indexFiles", "titleDatabase"],
  "additionalProperties": false,
  "properties": {
    "format": {"const": "ombrix-catalogue"},
    "version": {"const": 1},
    "disc": {
      "type": "object",
      "required": ["volume", "files"],
      "additionalProperties": false,
      "properties": {
        "volume": {"type": "string", "description": "the image's volume name; empty for a folder"},
        "files": {"type": "integer", "minimum": 0}
      }
    },
    "indexFiles": {
      "type": "array",
      "items": {
        "type": "object",
        "required": ["file", "way", "read", "records"],
        "additionalProperties": false,
        "properties": {
          "file": {"enum": ["index_j.txt", "index_k.txt", "index_q.txt", "index_d.txt", "index_u.txt"]},
          "way": {"enum": ["genre", "keyword", "quiz", "demonstration", "userType"]},
          "read": {"type": "boolean", "description": "false when the file is missing or unreadable"},
          "records": {"type": "array", "items": {"$ref": "#/$defs/indexRecord"}}
        }
      }
    },
    "titleDatabase": {
      "type": "object",
      "required": ["file", "read", "bytes", "completeRecords", "cutBytes", "records"],
      "additionalProperties": false,
      "properties": {
        "file": {"const": "dbdata.txt"},
        "read": {"type": "boolean"},
        "bytes": {"type": "integer", "minimum": 0},
        "completeRecords": {"type": "integer", "minimum": 0},
        "cutBytes": {"type": "integer", "minimum": 0, "maximum": 6302},
        "records": {"type": "array", "items": {"$ref": "#/$defs/titleRecord"}}
      }
    }
  },
  "$defs": {
    "text": {
      "type": "object",
      "description": "a text field decoded from Shift-JIS up to its first NUL, and without its leading and trailing spaces",
      "required": ["text", "trimmed"],
      "additionalProperties": false,
      "properties": {"text": {"type": "string"}, "trimmed": {"type": "string"}}
    },
    "number": {"type": "number", "description": "a numeric field as the screens read it: spaces skipped, digits from the start, 0 when there are none"},
    "indexFields": {
      "type": "object",
      "required": ["TitleNo", "GenreCode", "KeywordCode1", "KeywordCode2", "KeywordCode3", "QuizCode", "DemoKind", "UserTypeCode", "LargePicture", "SmallPicture", "DemoName", "TitleName", "Spare8"],
      "properties": {
        "TitleNo": {"$ref": "#/$defs/number"},
        "GenreCode": {"$ref": "#/$defs/number"},
        "KeywordCode1": {"$ref": "#/$defs/number"},
        "KeywordCode2": {"$ref": "#/$defs/number"},
        "KeywordCode3": {"$ref": "#/$defs/number"},
        "QuizCode": {"$ref": "#/$defs/number"},
        "DemoKind": {"$ref": "#/$defs/text"},
        "UserTypeCode": {"$ref": "#/$defs/number"},
        "LargePicture": {"$ref": "#/$defs/text"},
        "SmallPicture": {"$ref": "#/$defs/text"},
        "DemoName": {"$ref": "#/$defs/text"},
        "TitleName": {"$ref": "#/$defs/text"},
        "Spare8": {"$ref": "#/$defs/text"}
      }
    },
    "indexRecord": {
      "allOf": [{"$ref": "#/$defs/indexFields"}],
      "type": "object",
      "required": ["record", "Price", "priceText", "hasDemonstration"],
      "unevaluatedProperties": false,
      "properties": {
        "record": {"type": "integer", "minimum": 1, "description": "the record's place in its file, 1 for the first"},
        "Price": {"$ref": "#/$defs/number"},
        "priceText": {"type": "string", "description": "the price in the amount pattern, a 0x5C (drawn as the yen sign) before the grouped number"},
        "hasDemonstration": {"type": "boolean", "description": "DemoKind starts with A, I or V"}
      }
    },
    "titleRecord": {
      "type": "object",
      "required": ["record", "complete", "head", "Price", "priceText", "Spare14", "Spare10", "TextBlock", "MicRequired", "micRequired", "description"],
      "additionalProperties": false,
      "properties": {
        "record": {"type": "integer", "minimum": 1, "description": "the title number (TitleNo) that names this record"},
        "complete": {"type": "boolean", "description": "false for a record cut at the end of the file; its missing bytes read as empty"},
        "head": {"allOf": [{"$ref": "#/$defs/indexFields"}], "unevaluatedProperties": false, "description": "the first 144 bytes, laid out as an index record; the screens do not read them"},
        "Price": {"$ref": "#/$defs/number"},
        "priceText": {"type": "string"},
        "Spare14": {"$ref": "#/$defs/text"},
        "Spare10": {"$ref": "#/$defs/text"},
        "TextBlock": {"type": "array", "minItems": 24, "maxItems": 24, "items": {"$ref": "#/$defs/text"}, "description": "TextBlock1 .. TextBlock24"},
        "MicRequired": {"$ref": "#/$defs/text"},
        "micRequired": {"type": "boolean"},
        "description": {"type": "string", "description": "the title page's text as the catalogue builds it, lines ending in CR LF"}
      }
    }
  }
}
)JSON");
}

} // namespace ombrix
