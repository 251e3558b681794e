# Copies the files under FROM that have changed into TO.
file(COPY ${FROM}/ DESTINATION ${TO})
